// Physics through scene objects and components, stepped by the engine's
// frame loop: bodies follow and lead transforms, callbacks reach both
// objects, templates clone, bad settings stay inert.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {

constexpr int GROUND = 1;
constexpr int CARS = 2;
constexpr int PLAYER = 3;
constexpr int GEM = 4;

// Records the callbacks its object hears.
class Probe : public ComponentOf<Probe> {
public:
    std::vector<GameObject*> began;
    std::vector<GameObject*> ended;
    std::vector<Collider*> triggers;
    Contact firstBegin;  // with anything but the road
    std::function<void(const Contact&)> onBegin;

    // Counts repeats instead of asking whether the object was heard, so a callback delivered twice
    // for one touch fails the test.
    int Began(const GameObject* other) const { return int(std::count(began.begin(), began.end(), other)); }
    int Ended(const GameObject* other) const { return int(std::count(ended.begin(), ended.end(), other)); }

    void OnContactBegin(const Contact& c) override {
        // This runs before the push below: once this contact is in began, the search would find it
        // there and firstBegin would never be set. Road contacts are left out because a car may
        // touch the road before it meets the other car.
        if (!c.other->CompareTag(GroundPlane::TAG) && std::none_of(began.begin(), began.end(), [](GameObject* o) {
                return !o->CompareTag(GroundPlane::TAG);
            })) {
            firstBegin = c;
        }
        began.push_back(c.other);
        if (onBegin) onBegin(c);
    }
    void OnContactEnd(const Contact& c) override { ended.push_back(c.other); }
    void OnTriggerEnter(Collider& other) override { triggers.push_back(&other); }
};

GameObject* MakeGround() {
    GameObject* ground = GameObject::Create("Road");
    ground->SetLayer(GROUND);
    ground->AddComponent<GroundPlane>();
    return ground;
}

// The test car as scene objects: a body with its box on a child and four wheels.
GameObject* MakeCar(const std::string& name, const Vec3& position, GameObject* original = nullptr) {
    // A clone brings its children, components and settings along, so nothing below runs and name
    // goes unused.
    if (original) return GameObject::Instantiate(*original, position, Quat(1, 0, 0, 0));
    GameObject* car = GameObject::Create(name);
    car->SetLayer(CARS);
    car->GetTransform().SetPosition(position);
    auto* body = car->AddComponent<RigidBody>();
    body->SetMass(1500.0f);
    body->SetDrag(0.05f);
    // The box sits on a child while the body and the probe are on the root, so contacts of the box
    // have to be reported to the body's object.
    GameObject* shell = GameObject::Create("PaintableBody", car);
    shell->SetLayer(CARS);
    shell->AddComponent<BoxCollider>()->SetSize(Vec3(1.8f, 1.2f, 4.2f));
    // Front is +z and left is -x, in the same order as names; the mounts lie 0.3 below the body's
    // origin.
    const Vec3 mounts[4] = {{-0.8f, -0.3f, 1.4f}, {0.8f, -0.3f, 1.4f}, {-0.8f, -0.3f, -1.4f}, {0.8f, -0.3f, -1.4f}};
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create(names[i], car);
        w->GetTransform().SetLocalPosition(mounts[i]);
        // The wheels look for ground on the road's layer only, so the roof of another car, on
        // CARS, doesn't carry them.
        w->AddComponent<WheelCollider>()->SetGroundMask(LayerBit(GROUND));
    }
    car->AddComponent<Probe>();
    return car;
}

WheelCollider* Wheel(GameObject* car, const char* name) { return car->FindChild(name)->GetComponent<WheelCollider>(); }

TEST(PhysicsComponents, CarSettlesOnItsWheelsAndDrivesAlongPlusZ) {
    Engine engine;
    MakeGround();
    GameObject* car = MakeCar("Car", Vec3(0, 1.0f, 0));
    engine.RunSeconds(3.0f);
    const Vec3 settled = car->GetTransform().Position();
    // At rest the mounts are at 0.845 - 0.3 = 0.545 and the wheel centres one radius, 0.35, above
    // the road, so each wheel hangs 0.195 below its mount.
    EXPECT_NEAR(settled.y, 0.845f, 0.01f);
    EXPECT_TRUE(Wheel(car, "WheelFL")->IsGrounded());
    // The visual wheel sits on the road, under its mount.
    Vec3 centre;
    Quat rotation;
    Wheel(car, "WheelRR")->GetWorldPose(centre, rotation);
    EXPECT_NEAR(centre.y, 0.35f, 0.01f);
    EXPECT_NEAR(centre.x, 0.8f, 0.01f);

    for (const char* w : {"WheelRL", "WheelRR"}) Wheel(car, w)->SetMotorTorque(3000.0f);
    engine.RunSeconds(2.0f);
    EXPECT_GT(car->GetTransform().Position().z, 8.0f);
    EXPECT_NEAR(car->GetTransform().Position().x, 0.0f, 0.02f);
    EXPECT_GT(car->GetComponent<RigidBody>()->Velocity().z, 8.0f);
    EXPECT_GT(Wheel(car, "WheelRR")->Rpm(), 0.0f);
}

TEST(PhysicsComponents, ClonedCarsDriveOnTheirOwn) {
    Engine engine;
    MakeGround();
    GameObject* original = MakeCar("Template", Vec3(0, 1, 0));
    original->SetActive(false);  // a template stand-in kept out of the world
    GameObject* a = MakeCar("", Vec3(-3, 1, 0), original);
    GameObject* b = MakeCar("", Vec3(3, 1, 0), original);
    // The original was off when it was cloned, so both clones are switched on explicitly before
    // the world steps them.
    a->SetActive(true);
    b->SetActive(true);
    engine.RunSeconds(1.0f);
    ASSERT_TRUE(a->GetComponent<RigidBody>()->InWorld());
    ASSERT_NE(a->GetComponent<RigidBody>()->Handle(), b->GetComponent<RigidBody>()->Handle());
    for (const char* w : {"WheelRL", "WheelRR"}) Wheel(a, w)->SetMotorTorque(2000.0f);
    engine.RunSeconds(2.0f);
    EXPECT_GT(a->GetTransform().Position().z, 5.0f);
    // b gets no torque and the original is inactive, so movement in either would mean that it
    // shares state with a.
    EXPECT_NEAR(b->GetTransform().Position().z, 0.0f, 0.01f);
    EXPECT_NEAR(original->GetTransform().Position().z, 0.0f, 1e-6f);
}

TEST(PhysicsComponents, CarDroppedOntoACarTellsBothOnceWithTheOtherAndItsBody) {
    Engine engine;
    GameObject* road = MakeGround();
    GameObject* lower = MakeCar("Lower", Vec3(0, 0.845f, 0));
    engine.RunSeconds(1.0f);
    // The lower roof is at 0.845 + 0.6 = 1.445 and the underside of the upper box at 3.045 - 0.6 =
    // 2.445, which leaves a fall of 1.
    GameObject* upper = MakeCar("Upper", Vec3(0, 0.845f + 1.2f + 1.0f, 0));
    engine.RunSeconds(2.0f);
    Probe& down = *lower->GetComponent<Probe>();
    Probe& up = *upper->GetComponent<Probe>();
    // (The impact may bottom the lower car's springs out onto the road: that is another pair.)
    ASSERT_EQ(down.Began(upper), 1);
    ASSERT_EQ(up.Began(lower), 1);
    EXPECT_EQ(down.firstBegin.other, upper);
    EXPECT_EQ(down.firstBegin.otherBody, upper->GetComponent<RigidBody>());
    EXPECT_EQ(down.firstBegin.otherCollider, upper->FindChild("PaintableBody")->GetComponent<BoxCollider>());
    EXPECT_EQ(up.firstBegin.other, lower);
    // After a fall of 1 the speed is sqrt(2 * 9.81 * 1) = 4.43. The relative velocity is the
    // other's minus one's own, so for the upper car it points up: 0 - (-4.43).
    EXPECT_NEAR(glm::length(up.firstBegin.relativeVelocity), 4.43f, 0.3f);
    EXPECT_NEAR(up.firstBegin.relativeVelocity.y, 4.43f, 0.3f);  // the lower car rises towards it
    ASSERT_FALSE(up.firstBegin.points.empty());
    EXPECT_NEAR(up.firstBegin.points[0].normal.y, 1.0f, 1e-3f);  // pushes the upper car up
    EXPECT_NEAR(down.firstBegin.points[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(road->GetComponent<Probe>(), nullptr);

    upper->GetTransform().SetPosition(Vec3(10, 0.845f, 0));  // moved by code: a teleport
    engine.RunSeconds(1.0f);
    EXPECT_EQ(down.Began(upper), 1);
    EXPECT_EQ(down.Ended(upper), 1);
    EXPECT_EQ(up.Ended(lower), 1);
    EXPECT_NEAR(upper->GetTransform().Position().x, 10.0f, 0.01f);
}

TEST(PhysicsComponents, ShrinkingTheColliderInsideTheBeginCallbackBeginsNothingNew) {
    Engine engine;
    MakeGround();
    GameObject* lower = MakeCar("Traffic", Vec3(0, 0.845f, 0));
    engine.RunSeconds(0.5f);
    auto* shell = lower->FindChild("PaintableBody")->GetComponent<BoxCollider>();
    Probe& probe = *lower->GetComponent<Probe>();
    probe.onBegin = [shell](const Contact& c) {
        if (c.other->Name() != "Player") return;
        const Vec3 s = shell->Size();
        // Only width and length shrink; the height stays, so the roof doesn't drop away from under
        // the player and the contact can go on.
        shell->SetSize(Vec3(s.x * 0.8f, s.y, s.z * 0.8f));
    };
    GameObject* player = MakeCar("Player", Vec3(0, 3.5f, 0.5f));
    engine.RunSeconds(2.0f);
    EXPECT_EQ(probe.Began(player), 1);
    EXPECT_EQ(probe.Ended(player), 0);
    // One shrink gives 1.8 * 0.8 = 1.44; a second begin would scale it again, to 1.152.
    EXPECT_NEAR(shell->Size().x, 1.8f * 0.8f, 1e-5f);
}

TEST(PhysicsComponents, DestroyedObjectEndsItsContactForTheOther) {
    Engine engine;
    MakeGround();
    GameObject* lower = MakeCar("Lower", Vec3(0, 0.845f, 0));
    GameObject* upper = MakeCar("Upper", Vec3(0, 3.0f, 0));
    engine.RunSeconds(2.0f);
    ASSERT_EQ(lower->GetComponent<Probe>()->Began(upper), 1);
    GameObject::Destroy(upper);
    engine.RunFrames(1);
    // The pointer is only compared here, not followed, as the object may be gone by now.
    EXPECT_EQ(lower->GetComponent<Probe>()->Ended(upper), 1);  // heard while the upper car still existed
    engine.RunSeconds(1.0f);
    EXPECT_NEAR(lower->GetTransform().Position().y, 0.845f, 0.01f);
}

struct GemFixture {
    // A member, so the engine is built before the constructor's body adds objects to it.
    Engine engine;
    GameObject* gem = nullptr;

    GemFixture() {
        MakeGround();
        PhysicsModule& physics = PhysicsModule::Get();
        // Turns off each of the gem's layer pairs except the one with PLAYER, so cars and the road
        // don't raise its trigger.
        for (int layer = 0; layer < LAYER_COUNT; ++layer) physics.SetLayerCollision(GEM, layer, layer == PLAYER);
        gem = GameObject::Create("Gem");
        gem->SetLayer(GEM);
        gem->GetTransform().SetPosition(Vec3(0, 1, 0));
        auto* box = gem->AddComponent<BoxCollider>();
        // Centred at y 1, the box spans y 0 to 2, and x and z from -1.5 to 1.5.
        box->SetSize(Vec3(3, 2, 3));
        box->SetTrigger(true);
        gem->AddComponent<Probe>();
    }

    GameObject* Drop(const std::string& name, const Vec3& position, int layer) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(position);
        o->AddComponent<RigidBody>();
        o->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f));
        o->AddComponent<Probe>();
        return o;
    }
};

TEST(PhysicsComponents, GemTriggerHearsOnlyPlayersAndEachOneEnteringTheSameStep) {
    GemFixture f;
    // Both players start at the same height, so they reach the gem's top in the same step; their
    // boxes are 0.5 wide and 1.2 apart, so they don't touch each other.
    GameObject* p1 = f.Drop("Player1", Vec3(-0.6f, 4, 0), PLAYER);
    GameObject* p2 = f.Drop("Player2", Vec3(0.6f, 4, 0), PLAYER);
    GameObject* traffic = f.Drop("Traffic", Vec3(0, 4, 0.8f), CARS);
    f.engine.RunSeconds(2.0f);
    const auto& heard = f.gem->GetComponent<Probe>()->triggers;
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0], heard[1]);
    for (Collider* c : heard) EXPECT_TRUE(&c->Object() == p1 || &c->Object() == p2);
    // The body that entered hears of the trigger too; the traffic box passed through unheard.
    ASSERT_EQ(p1->GetComponent<Probe>()->triggers.size(), 1u);
    EXPECT_EQ(&p1->GetComponent<Probe>()->triggers[0]->Object(), f.gem);
    EXPECT_TRUE(traffic->GetComponent<Probe>()->triggers.empty());
    // The box comes to rest at half its size, 0.25, so a height below 0.3 means it reached the
    // road.
    EXPECT_LT(traffic->GetTransform().Position().y, 0.3f);  // fell through the gem onto the road
}

TEST(PhysicsComponents, KinematicBodyFollowsItsTransform) {
    Engine engine;
    GameObject* mover = GameObject::Create("Mover");
    auto* body = mover->AddComponent<RigidBody>();
    body->SetKinematic(true);
    mover->AddComponent<BoxCollider>();
    // Lets the body enter the world at its start position first, so the move below is made to a
    // live body.
    engine.RunFrames(1);
    mover->GetTransform().SetPosition(Vec3(0, 0, 2));
    engine.RunFrames(3);
    // Read from the physics world and not from the transform, which would say 2 whether or not the
    // body had followed.
    EXPECT_NEAR(PhysicsModule::Get().World().Position(body->Handle()).z, 2.0f, 1e-5f);
    EXPECT_NEAR(mover->GetTransform().Position().y, 0.0f, 1e-6f);  // no gravity on it
}

TEST(PhysicsComponents, CentreOfMassAndVelocityCanBeSetBeforeAndAfterJoining) {
    Engine engine;
    GameObject* o = GameObject::CreateTemplate("Crate");
    auto* body = o->AddComponent<RigidBody>();
    o->AddComponent<BoxCollider>()->SetSize(Vec3(2, 1, 1));
    body->SetCenterOfMass(Vec3(0, -0.25f, 0));
    body->SetVelocity(Vec3(1, 0, 0));
    GameObject* crate = GameObject::Instantiate(*o, Vec3(0, 10, 0), Quat(1, 0, 0, 0));
    auto* live = crate->GetComponent<RigidBody>();
    ASSERT_TRUE(live->InWorld());
    EXPECT_NEAR(live->CenterOfMass().y, -0.25f, 1e-6f);
    // No step has run yet, so gravity has no part in this: 10 - 0.25 = 9.75.
    EXPECT_NEAR(live->WorldCenterOfMass().y, 9.75f, 1e-5f);
    EXPECT_NEAR(live->Velocity().x, 1.0f, 1e-6f);
    live->SetCenterOfMass(Vec3(0.5f, 0, 0));
    EXPECT_NEAR(live->WorldCenterOfMass().x, 0.5f, 1e-5f);
    // Moving the centre of mass changes the balance only; the object's own position must not shift
    // with it.
    EXPECT_NEAR(crate->GetTransform().Position().y, 10.0f, 1e-6f);
}

TEST(PhysicsComponents, MasslessDynamicBodyStaysOutWithItsColliderAndWheelsWhileTheWorldSteps) {
    Engine engine;
    MakeGround();
    GameObject* car = GameObject::Create("Massless");
    // Kept off while the settings are made, so the body first tries to join the world at
    // SetActive(true) below, when it is already massless and dynamic.
    car->SetActive(false);
    auto* body = car->AddComponent<RigidBody>();
    body->SetKinematic(true);
    body->SetMass(0.0f);        // allowed while kinematic...
    body->SetKinematic(false);  // ...then left dynamic, as bad content would
    car->AddComponent<BoxCollider>();
    GameObject* wheel = GameObject::Create("Wheel", car);
    wheel->AddComponent<WheelCollider>();
    GameObject* good = MakeCar("Good", Vec3(5, 1, 0));
    Log::ResetCounts();
    car->SetActive(true);
    engine.RunSeconds(1.0f);
    // One error for the body; its collider and wheel stay out without adding errors of their own.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_FALSE(body->InWorld());
    EXPECT_TRUE(car->GetComponent<BoxCollider>()->Handle().IsNull());
    EXPECT_FALSE(wheel->GetComponent<WheelCollider>()->IsGrounded());
    RayHit hit;
    // The ray falls from y 5 through the car's place at the origin, so a box left in the world
    // would give a distance below 5.
    ASSERT_TRUE(PhysicsModule::Get().RayCast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, ALL_LAYERS, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);  // the inert box is not in the way
    EXPECT_NEAR(good->GetTransform().Position().y, 0.845f, 0.01f);
}

TEST(PhysicsComponents, RefusedRunTimeSettingsAreReportedOnceAndKeepTheLastGoodValue) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> spoil;
    };
    const std::vector<Case> cases = {
        {"wheel radius 0", [](GameObject* car) { Wheel(car, "WheelFL")->SetRadius(0.0f); }},
        {"negative box size",
         [](GameObject* car) { car->FindChild("PaintableBody")->GetComponent<BoxCollider>()->SetSize(Vec3(-1, 1, 1)); }},
        {"mass 0", [](GameObject* car) { car->GetComponent<RigidBody>()->SetMass(0.0f); }},
    };
    for (const Case& c : cases) {
        Engine engine;
        MakeGround();
        GameObject* car = MakeCar("Car", Vec3(0, 1, 0));
        engine.RunSeconds(0.5f);
        Log::ResetCounts();
        c.spoil(car);
        // Counted before another frame runs, so the setter itself has to report the refusal.
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << c.what;
        engine.RunSeconds(1.0f);
        // Checks the simulation as well as the getters: a bad value that got through to the world
        // could change the height at which the car rests.
        EXPECT_NEAR(car->GetTransform().Position().y, 0.845f, 0.01f) << c.what;
        // The three values are checked in each case, not just the spoiled one; 0.35 is the wheel's
        // default, as MakeCar sets no radius.
        EXPECT_EQ(Wheel(car, "WheelFL")->Radius(), 0.35f) << c.what;
        EXPECT_EQ(car->FindChild("PaintableBody")->GetComponent<BoxCollider>()->Size(), Vec3(1.8f, 1.2f, 4.2f))
            << c.what;
        EXPECT_EQ(car->GetComponent<RigidBody>()->Mass(), 1500.0f) << c.what;
    }
}

TEST(PhysicsComponents, WheelWithoutARigidBodyIsReportedOnceAndStaysInert) {
    Engine engine;
    MakeGround();
    // Reset before the wheel is added, so an error raised on adding it and one raised in a later
    // frame both count.
    Log::ResetCounts();
    GameObject* loose = GameObject::Create("LooseWheel");
    // At 0.5 the mount is lower than on a car at rest, 0.545, so it is the missing body and not
    // the height that keeps the wheel off the ground.
    loose->GetTransform().SetPosition(Vec3(0, 0.5f, 0));
    auto* wheel = loose->AddComponent<WheelCollider>();
    engine.RunSeconds(1.0f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_FALSE(wheel->IsGrounded());
    EXPECT_EQ(wheel->AttachedRigidBody(), nullptr);
}

}  // namespace
}  // namespace engine
