/*
 * Replaces two passes of the library's step with cheaper ones, falling back to the full contact
 * prediction as soon as one body has a motion threshold.
 */
#include "engine/physics/DynamicsWorld.h"

namespace engine {

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != btScalar(0)) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(btScalar(1));
}

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        // Tested first, so a stamped object is skipped even when all bounds are forced to update.
        if (o->getUserIndex3() == m_keptStamp) continue;
        if (m_forceUpdateAllAabbs || o->isActive()) updateSingleAabb(o);
    }
}

}  // namespace engine
