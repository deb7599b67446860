#include "engine/physics/PlanePairDispatcher.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsPlane(const btCollisionObject& o) { return o.getCollisionShape()->getShapeType() == STATIC_PLANE_PROXYTYPE; }

const btCompoundShape* CompoundOf(const btCollisionObject& o) {
    const btCollisionShape* shape = o.getCollisionShape();
    return shape->isCompound() ? static_cast<const btCompoundShape*>(shape) : nullptr;
}

// How far the box [min, max] stands above the plane of `plane` (negative:
// it reaches below), measured at its lowest corner.
btScalar HeightAbove(const btCollisionObject& plane, const btVector3& min, const btVector3& max) {
    const auto* shape = static_cast<const btStaticPlaneShape*>(plane.getCollisionShape());
    const btTransform& t = plane.getWorldTransform();
    const btVector3 normal = t.getBasis() * shape->getPlaneNormal();
    const btScalar constant = shape->getPlaneConstant() + normal.dot(t.getOrigin());
    const btVector3 centre = (min + max) * btScalar(0.5);
    const btVector3 half = (max - min) * btScalar(0.5);
    return normal.dot(centre) - normal.absolute().dot(half) - constant;
}

}  // namespace

PlanePairDispatcher::PlanePairDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&PlanePairDispatcher::NearCallback);
}

void PlanePairDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto& self = static_cast<PlanePairDispatcher&>(dispatcher);
    const auto& o0 = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& o1 = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool plane0 = IsPlane(o0);
    if (plane0 == IsPlane(o1)) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    const btCollisionObject& plane = plane0 ? o0 : o1;
    const btCollisionObject& other = plane0 ? o1 : o0;
    if (!dispatcher.needsCollision(&o0, &o1)) return;  // the library would test nothing either
    if (self.ClearOfPlane(pair, plane, other)) {
        ++self.m_skipped;
        return;
    }
    ++self.m_tested;
    defaultNearCallback(pair, dispatcher, info);
    // The pair's algorithm now knows this revision of the compound; the
    // pair's spare integer remembers it (0 when the pair is new).
    if (const btCompoundShape* compound = CompoundOf(other)) pair.m_internalTmpValue = compound->getUpdateRevision();
}

bool PlanePairDispatcher::ClearOfPlane(btBroadphasePair& pair, const btCollisionObject& plane, const btCollisionObject& other) {
    if (!pair.m_algorithm) return false;
    const btCompoundShape* compound = CompoundOf(other);
    if (compound && pair.m_internalTmpValue != compound->getUpdateRevision()) return false;
    m_manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(m_manifolds);
    if (m_manifolds.size() == 0) return false;
    btScalar threshold = 0;
    for (int i = 0; i < m_manifolds.size(); ++i) {
        if (m_manifolds[i]->getNumContacts() > 0) return false;
        threshold = std::max(threshold, m_manifolds[i]->getContactBreakingThreshold());
    }
    // The world updated the broadphase bounds of every awake object this
    // step, before the pairs (widened, so they enclose the shape); a sleeping
    // object's are measured afresh.
    btVector3 min;
    btVector3 max;
    const btBroadphaseProxy* proxy = other.getBroadphaseHandle();
    if (proxy && other.isActive()) {
        min = proxy->m_aabbMin;
        max = proxy->m_aabbMax;
    } else {
        other.getCollisionShape()->getAabb(other.getWorldTransform(), min, max);
    }
    const btScalar height = HeightAbove(plane, min, max);
    return std::isfinite(height) && height > threshold + btScalar(SLACK);
}

}  // namespace engine
