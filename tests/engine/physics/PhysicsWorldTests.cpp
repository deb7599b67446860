// The physics world without wheels' driving: contacts, triggers, layers,
// rays, run-time changes and bad input.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/TestCar.h"

namespace engine::test {
namespace {

// Matches the pair in either order, since an event may name the two bodies either way round. It
// reads the world's current event list, which the next Step replaces, so a caller that wants a
// total has to add it up after every step.
int CountEvents(const PhysicsWorld& world, BodyId a, BodyId b, bool begin) {
    int n = 0;
    for (const ContactEvent& e : world.ContactEvents()) {
        const bool pair = (e.a == a && e.b == b) || (e.a == b && e.b == a);
        if (pair && e.begin == begin) ++n;
    }
    return n;
}

// The size is the full extent, not half of it: a box of height 1 placed at y = 0.5 stands exactly
// on the ground plane at y = 0. The mass of 10 is also set for static boxes, where the tests do
// not depend on it.
BodyId AddBox(PhysicsWorld& world, const Vec3& position, const Vec3& size, int layer = 0,
              BodyType type = BodyType::Dynamic) {
    BodySettings s;
    s.type = type;
    s.mass = 10.0f;
    s.position = position;
    s.layer = layer;
    const BodyId body = world.CreateBody(s);
    world.AddBox(body, BoxSettings{.size = size});
    return body;
}

TEST(Contacts, CarDroppedOntoACarBeginsOnceAndEndsOnceAfterSeparation) {
    PhysicsWorld world;
    AddGroundPlane(world);
    TestCar lower(world);
    Simulate(world, Steps(1.0f));
    // The upper car's wheels stand only on the ground, so its body meets the roof.
    const float roof = lower.Position().y + 0.6f;
    // Half the body height (0.6) is added to the 1.0 gap, so the underside starts exactly 1 above
    // the roof. With the lower car resting at 0.85, the roof is at 1.45 and the upper centre at
    // 3.05.
    TestCar upper(world, Vec3(0, roof + 1.0f + 0.6f, 0), LayerBit(GROUND_LAYER));
    int begins = 0;
    int ends = 0;
    float impact = 0.0f;
    for (int i = 0; i < Steps(3.0f); ++i) {
        world.Step(STEP);
        for (const ContactEvent& e : world.ContactEvents()) {
            if (!((e.a == lower.body && e.b == upper.body) || (e.a == upper.body && e.b == lower.body))) continue;
            if (e.begin) {
                ++begins;
                impact = glm::length(e.relativeVelocity);
                // Checked with ASSERT because firstPoint indexes the shared contact point list and
                // means nothing for an event without points.
                ASSERT_GT(e.pointCount, 0u);
                const ContactPointData& first = world.ContactPoints()[e.firstPoint];
                EXPECT_NEAR(first.point.y, roof, 0.05f);
                // The normal pushes `a` away from `b`.
                const float expected = e.a == upper.body ? 1.0f : -1.0f;
                EXPECT_NEAR(first.normal.y, expected, 1e-3f);
            } else {
                ++ends;
            }
        }
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 0);  // resting on the roof is one long contact
    // A free fall of 1 gives sqrt(2 * 9.81 * 1) = 4.43. The tolerance leaves room for fixed steps:
    // gravity adds about 0.2 of speed in each one, so the speed at the touching step can differ by
    // about that much.
    EXPECT_NEAR(impact, std::sqrt(2.0f * 9.81f * 1.0f), 0.3f);

    // Teleporting the upper car 10 to the side separates the pair without any bounce. The loop
    // below keeps adding to the same two counters, so a second begin would show up as well as a
    // missing or repeated end.
    world.SetPose(upper.body, Vec3(10, REST_HEIGHT, 0), Quat(1, 0, 0, 0));
    for (int i = 0; i < Steps(1.0f); ++i) {
        world.Step(STEP);
        begins += CountEvents(world, lower.body, upper.body, true);
        ends += CountEvents(world, lower.body, upper.body, false);
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

// The lower box tops out at y = 1 and the upper one starts with its underside at 1.1, so it drops
// 0.1 and comes to rest. Shrinking it changes width and depth but not height, so the touching
// faces stay in place and the pair must not end and begin again.
TEST(Contacts, ShrinkingATouchingColliderKeepsTheContactGoing) {
    PhysicsWorld world;
    AddGroundPlane(world);
    const BodyId bottom = AddBox(world, Vec3(0, 0.5f, 0), Vec3(2, 1, 2));
    BodySettings s;
    s.mass = 10.0f;
    s.position = Vec3(0, 1.6f, 0);
    const BodyId top = world.CreateBody(s);
    const ColliderId topBox = world.AddBox(top, BoxSettings{.size = Vec3(1, 1, 1)});
    int begins = 0;
    for (int i = 0; i < Steps(1.0f); ++i) {
        world.Step(STEP);
        begins += CountEvents(world, bottom, top, true);
    }
    // Without exactly one begin here, the boxes would not be known to touch, and the later check
    // for no end events would prove nothing.
    ASSERT_EQ(begins, 1);
    world.SetBoxSize(topBox, Vec3(0.8f, 1.0f, 0.8f));
    EXPECT_EQ(world.BoxSize(topBox), Vec3(0.8f, 1.0f, 0.8f));
    int ends = 0;
    for (int i = 0; i < Steps(1.0f); ++i) {
        world.Step(STEP);
        begins += CountEvents(world, bottom, top, true);
        ends += CountEvents(world, bottom, top, false);
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 0);
}

// DestroyBody itself puts the end event in the list, with no Step in between. After 25 steps the
// box is resting, and a lasting contact adds no events, so the list holds exactly that one. The
// event still carries the destroyed body's handle, which lets a listener tell who left. The next
// Step clears it.
TEST(Contacts, DestroyingATouchingBodyEndsItsContactsAtOnce) {
    PhysicsWorld world;
    const BodyId ground = AddGroundPlane(world);
    const BodyId box = AddBox(world, Vec3(0, 0.5f, 0), Vec3(1, 1, 1));
    Simulate(world, Steps(0.5f));
    world.DestroyBody(box);
    ASSERT_EQ(world.ContactEvents().size(), 1u);
    const ContactEvent& e = world.ContactEvents().front();
    EXPECT_FALSE(e.begin);
    EXPECT_TRUE((e.a == ground && e.b == box) || (e.a == box && e.b == ground));
    world.Step(STEP);
    EXPECT_TRUE(world.ContactEvents().empty());
}

// A gem: a static trigger on its own layer that only the player's layer reaches.
struct GemScene {
    static constexpr int PLAYER = 3;
    static constexpr int TRAFFIC = 4;
    static constexpr int GEM = 5;
    PhysicsWorld world;
    ColliderId gem;

    GemScene() {
        // Sets the gem's layer against each layer in turn, its own included, so whatever the
        // defaults are, the player's is the one left switched on.
        for (int layer = 0; layer < LAYER_COUNT; ++layer) world.SetLayerCollision(GEM, layer, layer == PLAYER);
        BodySettings s;
        s.type = BodyType::Static;
        s.position = Vec3(0, 0.5f, 0);
        s.layer = GEM;
        const BodyId body = world.CreateBody(s);
        gem = world.AddBox(body, BoxSettings{.size = Vec3(2, 1, 2), .trigger = true});
    }

    // Counts entries in the latest step's list alone, so the sum over a run needs one call per
    // step.
    int Enters() const {
        int n = 0;
        for (const TriggerEvent& e : world.TriggerEvents()) n += e.trigger == gem ? 1 : 0;
        return n;
    }
};

// The gem fills x and z from -1 to 1 and y from 0 to 1. All three boxes start with their
// undersides at 2.75 and fall 1.75 to its top in about 0.6 s. The traffic box also falls through
// that space, so the layer rule is what keeps it out of the events. Gaps between the boxes stop
// them from touching each other on the way.
TEST(Triggers, GemSeesOnlyThePlayerLayerAndEachBodyEnteringTheSameStep) {
    GemScene scene;
    const BodyId player1 = AddBox(scene.world, Vec3(-0.5f, 3, 0), Vec3(0.5f, 0.5f, 0.5f), GemScene::PLAYER);
    const BodyId player2 = AddBox(scene.world, Vec3(0.5f, 3, 0), Vec3(0.5f, 0.5f, 0.5f), GemScene::PLAYER);
    AddBox(scene.world, Vec3(0, 3, 0.6f), Vec3(0.5f, 0.5f, 0.5f), GemScene::TRAFFIC);
    int total = 0;
    int mostInOneStep = 0;
    for (int i = 0; i < Steps(1.5f); ++i) {
        scene.world.Step(STEP);
        for (const TriggerEvent& e : scene.world.TriggerEvents()) {
            EXPECT_TRUE(e.otherBody == player1 || e.otherBody == player2);
        }
        total += scene.Enters();
        // Both player boxes fall from the same height and so enter in the same step; a trigger
        // that reported one body per step would give 1 here.
        mostInOneStep = std::max(mostInOneStep, scene.Enters());
    }
    EXPECT_EQ(total, 2);  // and no repeat while they stay inside
    EXPECT_EQ(mostInOneStep, 2);
}

// The trigger sits 1 ahead of its body and is 0.5 deep, so its front face is at the body's z +
// 1.25. The wall's near face is at 4.5, which the trigger reaches when the body is at 3.25, or
// 0.65 s at speed 5. It then passes through the wall, and the whole passage must give a single
// enter event.
TEST(Triggers, TriggerCarriedByABodyMeetsStaticColliders) {
    PhysicsWorld world;
    const BodyId wall = AddBox(world, Vec3(0, 0.5f, 5), Vec3(1, 1, 1), 0, BodyType::Static);
    BodySettings s;
    s.mass = 1.0f;
    s.position = Vec3(0, 0.5f, 0);
    s.layer = 1;  // the wall's layer 0 is the only one it can meet
    world.SetLayerCollision(1, 1, false);
    const BodyId mover = world.CreateBody(s);
    world.AddBox(mover, BoxSettings{.size = Vec3(0.5f), .center = Vec3(0, 0, 1), .trigger = true});
    world.SetVelocity(mover, Vec3(0, 0, 5));
    int enters = 0;
    for (int i = 0; i < Steps(1.5f); ++i) {  // it enters after about 0.65 s
        world.SetVelocity(mover, Vec3(0, 0, 5));  // no gravity drop: it flies level
        world.Step(STEP);
        for (const TriggerEvent& e : world.TriggerEvents()) {
            EXPECT_EQ(e.otherBody, wall);
            EXPECT_GT(world.Position(mover).z, 3.0f);
            ++enters;
        }
    }
    EXPECT_EQ(enters, 1);
}

// The box spans y 0 to 2 and stands on the plane, so a ray from y = 5 meets its top after 3 and,
// with the box masked out, the ground after 5.
TEST(RayCasts, LayerMaskChoosesWhatTheRayMeets) {
    PhysicsWorld world;
    AddGroundPlane(world);
    const BodyId box = AddBox(world, Vec3(0, 1, 0), Vec3(1, 2, 1), 6, BodyType::Static);
    struct Case {
        LayerMask mask;
        float distance;  // < 0: no hit
    };
    for (const Case c : {Case{ALL_LAYERS, 3.0f}, Case{LayerBit(GROUND_LAYER), 5.0f}, Case{LayerBit(6), 3.0f},
                         Case{LayerBit(7), -1.0f}}) {
        RayHit hit;
        // The direction has length 2 on purpose of the check: the hit distance must still come out
        // in world units, 3 rather than 1.5.
        const bool found = world.RayCast(Vec3(0, 5, 0), Vec3(0, -2, 0), 10.0f, c.mask, hit);
        ASSERT_EQ(found, c.distance >= 0.0f) << c.mask;
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.mask;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        // Distance 3 belongs to the box and 5 to the ground, so the expected distance also says
        // which body must be reported.
        EXPECT_EQ(hit.body == box, c.distance == 3.0f);
    }
    RayHit hit;
    // A length of 2.5 ends at y = 2.5, still 0.5 above the box.
    EXPECT_FALSE(world.RayCast(Vec3(0, 5, 0), Vec3(0, -1, 0), 2.5f, ALL_LAYERS, hit));  // too short
    EXPECT_TRUE(world.RayCast(Vec3(3, 1, 0), Vec3(-1, 0, 0), 10.0f, ALL_LAYERS, hit));  // from the side
    // From x = 3 to the box's side face at x = 0.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-4f);
}

TEST(Bodies, CentreOfMassMovesWithoutMovingTheBody) {
    PhysicsWorld world;
    const BodyId body = AddBox(world, Vec3(1, 2, 3), Vec3(1, 1, 1));
    EXPECT_EQ(world.CenterOfMass(body), Vec3(0.0f));
    // The offset is in body space. With no rotation the world centre is (1, 2 - 0.4, 3 + 0.2),
    // while Position keeps reporting the body's origin.
    world.SetCenterOfMass(body, Vec3(0, -0.4f, 0.2f));
    EXPECT_NEAR(glm::length(world.Position(body) - Vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(world.WorldCenterOfMass(body) - Vec3(1, 1.6f, 3.2f)), 0.0f, 1e-5f);
    // A force through the centre of mass does not spin the body.
    world.AddForceAtPosition(body, Vec3(100, 0, 0), world.WorldCenterOfMass(body));
    world.Step(STEP);
    EXPECT_NEAR(glm::length(world.AngularVelocity(body)), 0.0f, 1e-5f);
    // 100 on a mass of 10 for 0.02 s gives a speed of about 0.2, which proves the force was
    // applied and the missing spin is not just a missing push.
    EXPECT_GT(world.Velocity(body).x, 0.0f);
}

TEST(Bodies, KinematicBodyFollowsItsTargetsAndPushesDynamicOnes) {
    PhysicsWorld world;
    AddGroundPlane(world);
    const BodyId pusher = AddBox(world, Vec3(0, 0.5f, 0), Vec3(1, 1, 1), 0, BodyType::Dynamic);
    world.SetKinematic(pusher, true);
    const BodyId box = AddBox(world, Vec3(0, 0.5f, 1.5f), Vec3(1, 1, 1));
    for (int i = 1; i <= Steps(1.0f); ++i) {
        // The target is set before each step and is where the body should be after it. Counting
        // from 1 makes the first target 0.04 ahead and the fiftieth exactly z = 2.
        world.MoveKinematic(pusher, Vec3(0, 0.5f, 2.0f * float(i) * STEP), Quat(1, 0, 0, 0));
        world.Step(STEP);
    }
    EXPECT_NEAR(world.Position(pusher).z, 2.0f, 1e-4f);
    // The pusher's front face ends at z = 2.5, and the box's centre, which began at 1.5, must be
    // beyond it.
    EXPECT_GT(world.Position(box).z, 2.5f);
}

TEST(BadInput, IsReportedOnceAndLeavesInertHandlesWhileTheWorldSteps) {
    PhysicsWorld world;
    AddGroundPlane(world);
    const BodyId good = AddBox(world, Vec3(0, 2, 0), Vec3(1, 1, 1));
    BodySettings massless;
    massless.mass = 0.0f;
    struct Case {
        const char* what;
        std::function<bool()> makesNull;
    };
    // Each case returns whether the call gave a null handle. The lambdas capture by reference, so
    // they act on the one world that is stepped afterwards.
    const std::vector<Case> cases = {
        {"dynamic body of mass 0", [&] { return world.CreateBody(massless).IsNull(); }},
        {"negative box size", [&] { return world.AddBox(good, BoxSettings{.size = Vec3(1, -1, 1)}).IsNull(); }},
        {"box on no body", [&] { return world.AddBox(BodyId{}, BoxSettings{}).IsNull(); }},
        {"wheel of radius 0", [&] { return world.AddWheel(good, WheelSettings{.radius = 0.0f}).IsNull(); }},
        {"wheel on no body", [&] { return world.AddWheel(BodyId{}, WheelSettings{}).IsNull(); }},
        {"wheel on a static body",
         [&] {
             BodySettings s;
             s.type = BodyType::Static;
             return world.AddWheel(world.CreateBody(s), WheelSettings{}).IsNull();
         }},
    };
    for (const Case& c : cases) {
        // Reset per case, so each bad call answers for exactly one error. In the static body case
        // this also means that creating the body must log none.
        Log::ResetCounts();
        EXPECT_TRUE(c.makesNull()) << c.what;
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << c.what;
    }
    // Null handles do nothing, and the world goes on.
    world.SetVelocity(BodyId{}, Vec3(1, 0, 0));
    world.SetMotorTorque(WheelId{}, 100.0f);
    world.SetBoxSize(ColliderId{}, Vec3(1));
    WheelHit hit;
    EXPECT_FALSE(world.GetGroundHit(WheelId{}, hit));
    Log::ResetCounts();
    world.SetBoxSize(world.AddBox(good, BoxSettings{}), Vec3(-2, 1, 1));  // refused, size kept
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    Simulate(world, Steps(1.0f));
    // The box starts at y = 2 and rests at about 0.5 when it lies flat, so below 1 means the world
    // still simulates after all the refused calls.
    EXPECT_LT(world.Position(good).y, 1.0f);  // fell onto the ground
}

TEST(Bodies, StaleHandlesStayDeadAfterTheirSlotIsReused) {
    PhysicsWorld world;
    const BodyId first = AddBox(world, Vec3(0), Vec3(1));
    world.DestroyBody(first);
    const BodyId second = AddBox(world, Vec3(0, 3, 0), Vec3(1));
    // Confirms that the slot really was reused; otherwise the checks below would not test a stale
    // handle against a live body in the same place.
    EXPECT_EQ(first.index, second.index);
    EXPECT_FALSE(world.IsValid(first));
    world.SetPose(first, Vec3(100, 0, 0), Quat(1, 0, 0, 0));
    // If the old handle were matched by index alone, SetPose would have moved the second body to y
    // = 0.
    EXPECT_NEAR(world.Position(second).y, 3.0f, 1e-5f);
    EXPECT_EQ(world.BodyCount(), 1u);
}

}  // namespace
}  // namespace engine::test
