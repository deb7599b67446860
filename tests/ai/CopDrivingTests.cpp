// The police car on the real physics, headless: its lane changes, the drive
// to the roadside, and a whole chase of a slow player from the parked start
// through rams and drop-backs.
#include <gtest/gtest.h>

#include "ai/CopAI.h"
#include "ai/CopChangeLaneAction.h"
#include "ai/CopDriveToBackAction.h"
#include "ai/CopDrivingAction.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/TypeName.h"
#include "vehicles/CarCopWorld.h"

using namespace cop_test;
using engine::Vec3;

namespace {

bool Straight(const Car& car) { return std::abs(car.SignedAngle()) < 2.0f; }
float Tilt(const Car& car) { return engine::math::Angle(car.GetTransform().Up(), Vec3(0, 1, 0)); }

template <class A>
bool Current(const Car& car) {
    return car.CurrentAction() && car.CurrentAction()->Type() == TypeName<A>();
}

// A police car driven by hand (no chase target, so its AI stays inert),
// straight up the own lane at `speed`, brakes off.
CarCop* Rolling(CarWorld& w, float speed) {
    CarCop* cop = Police(w, nullptr, Vec3(2, 0.1f, 0));
    cop->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
    cop->UpdateBrake(0.0f);
    w.engine.RunFrames(1);
    CarWorld::SetSpeed(cop, speed);
    return cop;
}

// Holds `speed` with the motor only.
void Cruise(CarWorld& w, CarCop* cop, float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
        cop->UpdateMotorTorque(cop->Speed() < speed ? 3000.0f : 0.0f);
        w.engine.RunFrames(1);
    }
}

}  // namespace

class CopLaneChange : public ::testing::TestWithParam<float> {};

TEST_P(CopLaneChange, ReachesTheOtherLaneStraightAndComesBack) {
    const float speed = GetParam();
    CarWorld w;
    CarCop* cop = Rolling(w, speed);
    for (const DrivingLineType lane : {DrivingLineType::Left, DrivingLineType::Right}) {
        const float target = lane == DrivingLineType::Left ? -2.0f : 2.0f;
        cop->DriveToLine(lane);
        int crossings = 0;
        float reached = -1.0f;
        float maxTilt = 0.0f;
        float previous = cop->Position().x - target;
        for (int frame = 1; frame <= 240; ++frame) {
            Cruise(w, cop, speed, 1);
            const float d = cop->Position().x - target;
            if ((d > 0.0f) != (previous > 0.0f)) ++crossings;
            previous = d;
            if (reached < 0.0f && std::abs(d) < 0.5f) reached = static_cast<float>(frame) / 60.0f;
            maxTilt = std::max(maxTilt, Tilt(*cop));
        }
        EXPECT_GT(reached, 0.0f) << target;
        EXPECT_LT(reached, 2.0f) << target;
        EXPECT_LE(crossings, 2) << target;
        EXPECT_NEAR(cop->Position().x, target, 0.5f);
        EXPECT_TRUE(Straight(*cop)) << cop->SignedAngle();
        EXPECT_TRUE(Current<CopDrivingAction>(*cop));  // changed, adjusted, driving on
        EXPECT_LT(maxTilt, 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, CopLaneChange, ::testing::Values(15.0f, 40.0f));

TEST(CopDriveToBackDriving, SteersRightToTheRoadsideAndHoldsStraightThere) {
    CarWorld w;
    CarCop* cop = Rolling(w, 15.0f);
    cop->DriveToBack();
    Cruise(w, cop, 15.0f, 1);
    EXPECT_GT(cop->Steer(), 0.0f);  // right, towards x = 5
    Cruise(w, cop, 15.0f, 4 * 60);
    EXPECT_NEAR(cop->Position().x, 5.0f, 0.5f);
    EXPECT_TRUE(Straight(*cop)) << cop->SignedAngle();
    ASSERT_TRUE(Current<CopDriveToBackAction>(*cop));  // it never finishes by itself
    EXPECT_TRUE(std::static_pointer_cast<CopDriveToBackAction>(cop->CurrentAction())->aligning);
    cop->DriveNormal();
    Cruise(w, cop, 15.0f, 1);
    EXPECT_TRUE(Current<CopDrivingAction>(*cop));
}

// A player slower than the police car: it is caught, rammed, left alone for
// a while and caught again.
TEST(CopChase, FromTheRoadsideItCatchesASlowPlayerRamsItAndFallsBackBeforeTheNextRun) {
    engine::Random::Seed(7);  // the drawn drop-back distances
    CarWorld w;
    CarPlayer* p = w.Player(Row(25.0f, 2500.0f));
    p->Undying = true;
    CarCop* cop = Police(w, p);
    float maxTilt = 0.0f;
    float chaseStart = -1.0f;
    float inLane = -1.0f;
    int rams = 0;
    int recoveries = 0;
    bool dropping = false;
    float dropDistance = 0.0f;
    while (engine::Time::TimeSinceStart() < 120.0f && recoveries < 2) {
        w.engine.RunFrames(1);
        const float t = engine::Time::TimeSinceStart();
        const float gap = p->Position().z - cop->Position().z;
        if (chaseStart < 0.0f && cop->Chasing()) chaseStart = t;
        if (chaseStart > 0.0f && inLane < 0.0f && std::abs(cop->Position().x - 2.0f) < 0.5f && Straight(*cop)) {
            inLane = t;
        }
        const CopAI& ai = *cop->GetCopAI();
        if (!dropping && ai.DriveToBackMode()) {
            dropping = true;
            dropDistance = ai.DriveToBackDistance();
            EXPECT_GT(gap, 0.0f) << t;   // it never got ahead ...
            EXPECT_LT(gap, 8.0f) << t;   // ... it hit the player
            EXPECT_GE(dropDistance, 30.0f);
            ++rams;
        } else if (dropping && ai.DriveToBackMode()) {
            dropDistance = ai.DriveToBackDistance();  // a second touch while dropping back draws again
        } else if (dropping && !ai.DriveToBackMode()) {
            dropping = false;
            EXPECT_GT(gap, dropDistance) << t;
            ++recoveries;
        }
        if (chaseStart > 0.0f) maxTilt = std::max(maxTilt, Tilt(*cop));
    }
    EXPECT_GT(chaseStart, 0.0f);
    EXPECT_GT(inLane, chaseStart);
    EXPECT_LT(inLane, chaseStart + 5.0f);
    EXPECT_GE(rams, 2);
    EXPECT_EQ(recoveries, 2);
    EXPECT_LT(maxTilt, 15.0f);
}
