#pragma once
// The physics world's collision dispatcher. It hands every pair to the
// library's own narrowphase but one kind: a pair of a plane (the ground) and
// an object whose bounds stand clear above it, when the pair holds no contact
// points from before. The library would test such a pair each step to find
// nothing; the answer is known from the bounds alone, so the test is left
// out. Everything the library keeps per pair is then as it would have been,
// which keeps every step's results bit for bit the same:
//   - the pair's algorithm and manifolds already exist (they are made when
//     the pair is first tested, and the order they are made in orders the
//     solver's work);
//   - no manifold holds a point (a test would refresh or drop it);
//   - a body's compound shape has not changed since the pair was last tested
//     (a test would rebuild the per-child algorithms then);
//   - the lowest corner of the object's bounds is further from the plane
//     than any manifold's contact threshold, plus a slack for rounding.
// Internal to the physics module: it speaks the library's types.
#include <btBulletCollisionCommon.h>

namespace engine {

class PlanePairDispatcher : public btCollisionDispatcher {
public:
    static constexpr float SLACK = 0.01f;  // beyond the contact threshold, for rounding far from the origin

    explicit PlanePairDispatcher(btCollisionConfiguration* config);

    // Pairs tested in full and pairs left out, since construction.
    long TestedPlanePairs() const { return m_tested; }
    long SkippedPlanePairs() const { return m_skipped; }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    bool ClearOfPlane(btBroadphasePair& pair, const btCollisionObject& plane, const btCollisionObject& other);

    btManifoldArray m_manifolds;  // scratch, kept to allocate nothing per step
    long m_tested = 0;
    long m_skipped = 0;
};

}  // namespace engine
