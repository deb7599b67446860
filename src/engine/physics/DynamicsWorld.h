#pragma once
// The library's discrete dynamics world, less work whose results this engine
// never uses:
//   - before each step the library predicts every moving body's motion to
//     find the fast ones that want continuous collision, and adds contacts
//     ahead of them. No body here asks for continuous collision (its motion
//     threshold stays 0), so the predicted motions go unused; while that
//     holds the pass only resets each body's hit fraction, which is all this
//     one does. A body that does ask gets the library's pass in full.
//   - the step updates the bounds of every awake object, but the owner has
//     just updated some of them for their current place (colliders carried
//     by moving bodies, marked with the step's stamp as their third user
//     index): a second update finds the same bounds inside the same fat box
//     and only moves the proxy within the broadphase's list of this step's
//     updates, whose order matters only for proxies that stop updating.
// Internal to the physics module: it speaks the library's types.
#include <btBulletDynamicsCommon.h>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Objects whose third user index is `stamp` keep their bounds this step.
    void KeepBoundsStamped(int stamp) { m_keptStamp = stamp; }
    void updateAabbs() override;

protected:
    void createPredictiveContacts(btScalar timeStep) override;

private:
    int m_keptStamp = 0;
};

}  // namespace engine
