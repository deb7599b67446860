#pragma once
// The library's constraint solver with its working arrays sized up front for
// a crowded race. The solver empties them after each step but keeps their
// room; grown during a race instead, each doubling past the pool's largest
// block would be a fresh heap request whenever the race reaches a new peak of
// contacts. Room only: what the solver computes is the same.
// Internal to the physics module: it speaks the library's types.
#include <btBulletDynamicsCommon.h>

namespace engine {

class ReservedSolver : public btSequentialImpulseConstraintSolver {
public:
    // Contact points the arrays hold without growing; bodies in contact.
    static constexpr int CONTACTS = 1024;
    static constexpr int BODIES = 256;

    ReservedSolver() {
        m_tmpSolverBodyPool.reserve(BODIES);
        m_tmpSolverContactConstraintPool.reserve(CONTACTS);
        m_tmpSolverContactFrictionConstraintPool.reserve(CONTACTS);
        m_orderTmpConstraintPool.reserve(CONTACTS);
        m_orderFrictionConstraintPool.reserve(CONTACTS);
    }
};

}  // namespace engine
