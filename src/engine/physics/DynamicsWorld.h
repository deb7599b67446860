#pragma once
// The library's discrete dynamics world, less one pass that this engine never
// needs: before each step the library predicts every moving body's motion to
// find the fast ones that want continuous collision, and adds contacts ahead
// of them. No body here asks for continuous collision (its motion threshold
// stays 0), so the predicted motions go unused; while that holds the pass
// only resets each body's hit fraction, which is all this one does. A body
// that does ask gets the library's pass in full.
// Internal to the physics module: it speaks the library's types.
#include <btBulletDynamicsCommon.h>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace engine
