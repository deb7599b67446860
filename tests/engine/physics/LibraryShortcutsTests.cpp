// The physics module's shortcuts through the library: the dispatcher that
// leaves out plane pairs standing clear of the plane, and the world that
// skips the motion prediction nobody uses and the bounds its owner has just
// updated. Two library worlds, one plain and one with the shortcuts, run the
// same scene, and every body must stay bit for bit where the other world has it.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PlanePairDispatcher.h"

namespace engine::test {
namespace {

// A plane at y = 0; box bodies (in compounds, as the physics world builds
// them) dropped, thrown and tumbling onto it; a trigger box carried down
// through the plane and up again, its bounds updated before each step; a
// resting body kicked up off the plane (its points from the step before must
// go); a falling body whose box grows in mid-air (its pair must be rebuilt
// before it lands); a fast body with continuous collision (the library's
// prediction must run for it).
struct Scene {
    btDefaultCollisionConfiguration config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btStaticPlaneShape planeShape{btVector3(0, 1, 0), 0};
    btCollisionObject plane;
    btBoxShape triggerShape{btVector3(0.5f, 0.2f, 0.5f)};
    btCollisionObject trigger;
    btSphereShape ballShape{0.3f};
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit Scene(bool shortcuts) {
        if (shortcuts) {
            dispatcher = std::make_unique<PlanePairDispatcher>(&config);
            world = std::make_unique<DynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
        } else {
            dispatcher = std::make_unique<btCollisionDispatcher>(&config);
            world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
        }
        world->setForceUpdateAllAabbs(false);
        plane.setCollisionShape(&planeShape);
        plane.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world->addCollisionObject(&plane);
        plane.forceActivationState(ISLAND_SLEEPING);
        trigger.setCollisionShape(&triggerShape);
        trigger.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        trigger.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(6, 2, 0)));
        world->addCollisionObject(&trigger);
        trigger.forceActivationState(DISABLE_DEACTIVATION);
        AddBody(btVector3(0, 3, 0), btVector3(0, 0, 0), btVector3(0, 0, 0));       // dropped
        AddBody(btVector3(3, 0.6f, 0), btVector3(4, 3, 0), btVector3(0, 0, 5));    // thrown, tumbling
        AddBody(btVector3(-3, 0.8f, 0), btVector3(0, 0, 6), btVector3(0, 0, 0));   // sliding
        AddBody(btVector3(0, 40, 8), btVector3(0, 0, 0), btVector3(1, 0, 0));      // far above, lands late
        // Fast, with continuous collision: a convex shape, as the library sweeps only those.
        states.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(-6, 30, 0))));
        bodies.push_back(std::make_unique<btRigidBody>(5, states.back().get(), &ballShape, btVector3(0.2f, 0.2f, 0.2f)));
        bodies.back()->setLinearVelocity(btVector3(0, -60, 0));
        bodies.back()->setCcdMotionThreshold(0.05f);
        bodies.back()->setCcdSweptSphereRadius(0.25f);
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world->addRigidBody(bodies.back().get());
    }

    void AddBody(const btVector3& at, const btVector3& velocity, const btVector3& spin) {
        boxes.push_back(std::make_unique<btBoxShape>(btVector3(0.9f, 0.5f, 2.2f)));
        boxes.back()->setMargin(0.04f);
        compounds.push_back(std::make_unique<btCompoundShape>());
        compounds.back()->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.1f, 0)), boxes.back().get());
        btVector3 inertia;
        compounds.back()->calculateLocalInertia(1200, inertia);
        states.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        bodies.push_back(std::make_unique<btRigidBody>(1200, states.back().get(), compounds.back().get(), inertia));
        bodies.back()->setLinearVelocity(velocity);
        bodies.back()->setAngularVelocity(spin);
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world->addRigidBody(bodies.back().get());
    }

    void Step(int i) {
        // The trigger sinks through the plane and rises again.
        const float y = 2.0f - 0.02f * static_cast<float>(i % 200);
        trigger.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(6, y, 0)));
        // The physics world updates a carried collider's bounds before the
        // step; with the shortcuts the step then leaves them.
        world->updateSingleAabb(&trigger);
        if (auto* kept = dynamic_cast<DynamicsWorld*>(world.get())) {
            trigger.setUserIndex3(i + 1);
            kept->KeepBoundsStamped(i + 1);
        }
        if (i == 10 || i == 60) Grow(i == 10 ? 0 : 3);
        if (i == 250) bodies[0]->setLinearVelocity(btVector3(0, 8, 0));
        world->stepSimulation(0.02f, 0);
    }

    // As the physics world rebuilds a compound: its children go and come back.
    void Grow(std::size_t b) {
        boxes[b]->setImplicitShapeDimensions(btVector3(1.0f, 0.7f, 2.4f));
        compounds[b]->removeChildShapeByIndex(0);
        compounds[b]->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.1f, 0)), boxes[b].get());
        world->updateSingleAabb(bodies[b].get());
    }

    int Points() const {
        int n = 0;
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) n += dispatcher->getManifoldByIndexInternal(i)->getNumContacts();
        return n;
    }

    int ManifoldsOf(const btCollisionObject& o) const {
        int n = 0;
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            const btPersistentManifold& m = *dispatcher->getManifoldByIndexInternal(i);
            n += m.getBody0() == &o || m.getBody1() == &o;
        }
        return n;
    }

    // The manifolds in the dispatcher's order, as the objects they join and
    // their point counts: the order is the solver's order.
    std::vector<int> Manifolds() const {
        std::vector<int> out;
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            const btPersistentManifold& m = *dispatcher->getManifoldByIndexInternal(i);
            out.push_back(m.getBody0()->getWorldArrayIndex());
            out.push_back(m.getBody1()->getWorldArrayIndex());
            out.push_back(m.getNumContacts());
        }
        return out;
    }
};

TEST(LibraryShortcuts, LeaveOutOnlyWorkThatChangesNoBitOfTheSteps) {
    Scene plain(false);
    Scene skipping(true);
    int predictive = 0;
    int touching = 0;
    for (int i = 0; i < 400; ++i) {
        plain.Step(i);
        skipping.Step(i);
        for (std::size_t b = 0; b < plain.bodies.size(); ++b) {
            const btTransform& p = plain.bodies[b]->getWorldTransform();
            const btTransform& s = skipping.bodies[b]->getWorldTransform();
            ASSERT_EQ(std::memcmp(&p, &s, sizeof(btTransform)), 0) << "body " << b << " at step " << i;
        }
        ASSERT_EQ(plain.Manifolds(), skipping.Manifolds()) << "at step " << i;
        if (plain.Points() > 0) ++touching;
        if (plain.ManifoldsOf(*plain.bodies.back()) > 1) ++predictive;  // its pair's and one made ahead
    }
    const auto& d = static_cast<const PlanePairDispatcher&>(*skipping.dispatcher);
    EXPECT_GT(touching, 100);  // the scene does touch the plane
    EXPECT_GT(d.SkippedPlanePairs(), 150);
    EXPECT_GT(d.TestedPlanePairs(), 400);
    EXPECT_LT(skipping.bodies[3]->getWorldTransform().getOrigin().y(), 3.0f);  // the late one landed
    EXPECT_GT(predictive, 0);  // the fast one was met ahead of time
}

}  // namespace
}  // namespace engine::test
