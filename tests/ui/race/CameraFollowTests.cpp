// The race camera, headless, with the cars moved by hand: following at the
// start offset, the finish and wreck views, the revive snap, the side clamp,
// and the chase framing of a race whose controller created its police car.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "progression/CarsModel.h"
#include "progression/LevelType.h"
#include "progression/TemplateManager.h"
#include "race/Game.h"
#include "race/GameManager.h"
#include "ui/race/CameraFollow.h"
#include "vehicles/CarCopWorld.h"

using namespace cop_test;
using engine::Vec3;
namespace math = engine::math;

namespace {

const Vec3 START_OFFSET{0.0f, 5.0f, -10.0f};
const Vec3 START_EULER{15.0f, 0.0f, 0.0f};

LevelTplData LevelRow(LevelType type) {
    LevelTplData row;
    row.ID = 1;
    row.Type = static_cast<int>(type);
    return row;
}

// A camera placed at START_OFFSET from the player car, looking down START_EULER.
struct CameraRig {
    engine::GameObject* cam = nullptr;
    CameraFollow* follow = nullptr;

    void Place(const Vec3& playerAt) {
        cam = engine::GameObject::Create("Camera");
        cam->GetTransform().SetPositionAndRotation(playerAt + START_OFFSET, math::FromEuler(START_EULER));
        cam->AddComponent<engine::Camera>();
        follow = cam->AddComponent<CameraFollow>();
    }
    Vec3 At() const { return cam->GetTransform().Position(); }
    // Up the screen (0 bottom, 1 top) where `world` shows.
    float ScreenHeightOf(const Vec3& world) const {
        return cam->GetComponent<engine::Camera>()->WorldToViewportPoint(world).y;
    }
    float DegreesFrom(const Vec3& euler) const {
        return math::Angle(cam->GetTransform().Rotation(), math::FromEuler(euler));
    }
};

// A general race: a wheel-less player car in the race's roster.
struct RaceCamera : ::testing::Test, CameraRig {
    CarWorld w;
    CarPlayer* p = Block<CarPlayer>(w, Vec3(2, 0.5f, 0));

    RaceCamera() {
        w.game->SetLevelTpl(LevelRow(LevelType::General));
        GameManager::Instance()->SetGame(w.game);
        Place(p->Position());
    }
    void PlayerAt(const Vec3& at) { cop_test::Place(p, at, 0.0f); }
    void Frames(int n) { w.engine.RunFrames(n); }
    void Scrap() {
        p->TakeDamage(Car::FULL_HEALTH);
        w.game->OnFailed();  // where the revive will put it back
    }
};

}  // namespace

TEST_F(RaceCamera, StillOnTheFirstFrameThenFollowsAtTheStartOffsetSmoothly) {
    const Vec3 placed = At();
    Frames(1);
    EXPECT_EQ(At(), placed);
    ASSERT_TRUE(follow->Started());
    EXPECT_EQ(follow->offset, START_OFFSET);
    PlayerAt(Vec3(2, 0.5f, 30));
    Frames(1);
    EXPECT_GT(At().z, placed.z);
    EXPECT_LT(At().z, placed.z + 15.0f);  // smoothed, not snapped
    Frames(120);
    EXPECT_NEAR(glm::distance(At(), p->Position() + START_OFFSET), 0.0f, 0.01f);
    EXPECT_LT(DegreesFrom(START_EULER), 0.01f);  // racing never turns it
}

struct EndCase {
    const char* name;
    bool finished;  // else scrapped
    Vec3 rotation;
    float turnTime;
    Vec3 offset;
    float leftAfterHalfASecond;  // the least (finished) or most (scrapped) share of the glide still to go
};

class EndView : public RaceCamera, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndView, TurnsAndGlidesToItsViewOfTheCar) {
    const EndCase c = GetParam();
    Frames(1);
    if (c.finished) {
        w.game->SetEndPositionZ(p->Position().z - 1.0f);
    } else {
        Scrap();
    }
    const Vec3 from = At();
    const Vec3 goal = p->Position() + c.offset;
    Frames(30);
    ASSERT_TRUE(follow->EndFlag());
    const float left = glm::distance(At(), goal) / glm::distance(from, goal);
    if (c.finished) {
        EXPECT_GT(left, c.leftAfterHalfASecond);
    } else {
        EXPECT_LT(left, c.leftAfterHalfASecond);
    }
    w.Run(c.turnTime * 0.5f - 0.5f);
    EXPECT_GT(DegreesFrom(c.rotation), 1.0f) << "half way through the turn";
    w.Run(c.turnTime * 0.5f + 0.05f);
    EXPECT_LT(DegreesFrom(c.rotation), 0.01f);
    w.Run(8.0f);
    EXPECT_NEAR(glm::distance(At(), p->Position() + c.offset), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndView,
    ::testing::Values(EndCase{"Finished", true, Vec3(34, -35, 0), 5.6f, Vec3(5.6f, 6.5f, -7.6f), 0.5f},
                      EndCase{"Scrapped", false, Vec3(61, 4, 0), 0.6f, Vec3(0, 12, -6), 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceCamera, AReviveSnapsBackToTheStartFramingAndStopsTheWreckTurn) {
    Frames(1);
    PlayerAt(Vec3(2, 0.5f, 40));
    w.Run(1.0f);
    Scrap();
    w.Run(0.3f);
    ASSERT_GT(DegreesFrom(START_EULER), 5.0f);
    w.game->Revive();
    const Vec3 revived = p->GetTransform().Position();
    EXPECT_EQ(revived.x, 5.0f);
    EXPECT_EQ(At(), revived + START_OFFSET);
    EXPECT_LT(DegreesFrom(START_EULER), 0.01f);
    EXPECT_EQ(follow->velocity, Vec3(0.0f));
    EXPECT_FALSE(follow->EndFlag());
    w.Run(1.0f);
    EXPECT_LT(DegreesFrom(START_EULER), 0.01f);  // the wreck turn did not carry on
    EXPECT_NEAR(glm::distance(At(), p->Position() + START_OFFSET), 0.0f, 0.05f);
}

TEST_F(RaceCamera, ACarFarToTheSideNeverDragsItBeyondTwenty) {
    Frames(1);
    for (const float x : {40.0f, -40.0f}) {
        PlayerAt(Vec3(x, 0.5f, 10));
        w.Run(2.0f);
        EXPECT_EQ(At().x, x > 0.0f ? 20.0f : -20.0f);
        EXPECT_NEAR(At().z, 10.0f + START_OFFSET.z, 0.01f);
    }
}

namespace {

// A chase race set up by its controller, with the player car and the police
// car from their templates. Both are frozen (kinematic) so
// that the tests place them; the traffic is taken out.
struct ControlledRace : CameraRig {
    engine::Engine engine;
    Game* game = nullptr;
    CarPlayer* p = nullptr;
    CarCop* cop = nullptr;

    ControlledRace() {
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        engine::GameObject::Create("Ground")->AddComponent<engine::GroundPlane>();
        TemplateManager::Instance().levelTpls.dataArray = {LevelRow(LevelType::Chase)};
        TemplateManager::Instance().carTpls.dataArray = {Row()};
        CarsModel::DestroyInstance();
        engine::GameObject* controller = engine::GameObject::Create("Game");
        controller->SetActive(false);
        game = controller->AddComponent<Game>();
        game->CarPrefabs = {CarWorld::Template("car02")};
        game->gameSetting.policeCars = {CarWorld::Template("police")};
        controller->SetActive(true);
        game->EndTraffic();
        p = game->Player();
        cop = game->Cop();
        p->Rigid()->SetKinematic(true);
        cop->Rigid()->SetKinematic(true);
        Place(p->Position());
    }
    ~ControlledRace() { CarsModel::DestroyInstance(); }

    void Put(Car* car, const Vec3& at) { car->GetTransform().SetPosition(at); }
    // Starts the camera, then lets the player pass the police car and waits for the chase.
    void StartChase() {
        engine.RunFrames(1);
        Put(p, Vec3(2, 0.2f, cop->Position().z + 10.0f));
        while (!cop->Chasing() && engine::Time::TimeSinceStart() < 3.0f) engine.RunFrames(1);
        ASSERT_TRUE(cop->Chasing());
    }
};

struct ChaseRace : ::testing::Test, ControlledRace {};

struct LeadCase {
    const char* name;
    float lead;  // player z minus police z
    Vec3 fromPlayer;
};

class ChaseFraming : public ChaseRace, public ::testing::WithParamInterface<LeadCase> {};

}  // namespace

TEST_P(ChaseFraming, SitsFurtherBackAndHigherTheMoreThePlayerLeadsWithTheCarAtItsHeight) {
    const LeadCase c = GetParam();
    StartChase();
    engine.RunFrames(1);
    EXPECT_TRUE(follow->ChaseFraming());
    Put(p, Vec3(2, 0.2f, 300));
    Put(cop, Vec3(-2, 0.1f, 300 - c.lead));
    engine.RunSeconds(2.0f);
    EXPECT_NEAR(glm::distance(At(), p->Position() + c.fromPlayer), 0.0f, 0.01f)
        << At().x << " " << At().y << " " << At().z;
    const Vec3 carMiddle = p->Position() + Vec3(0, CameraFollow::CAR_AIM_HEIGHT, 0);
    EXPECT_NEAR(ScreenHeightOf(carMiddle), CameraFollow::CHASE_CAR_HEIGHT, 0.005f);
    EXPECT_LT(math::Angle(cam->GetTransform().Rotation(), math::FromEuler(cam->GetTransform().EulerAngles().x, 0, 0)), 0.01f)
        << "pitch only";
    // Pulled back, the lens narrows so the car stays readable; at the plain chase offset it does not.
    const float baseFov = engine::Camera().fieldOfView;
    if (c.lead >= 50.0f) {
        EXPECT_FLOAT_EQ(follow->FieldOfView() - follow->SpeedWidening(), CameraFollow::CHASE_MIN_FOV);
    }
    if (c.lead <= -30.0f) {
        EXPECT_FLOAT_EQ(follow->FieldOfView() - follow->SpeedWidening(), baseFov);
    }
}

INSTANTIATE_TEST_SUITE_P(Leads, ChaseFraming,
                         ::testing::Values(LeadCase{"FiftyAhead", 50, Vec3(0, 14.75f, -47)},
                                           LeadCase{"EightyAheadSameAsFifty", 80, Vec3(0, 14.75f, -47)},
                                           LeadCase{"TwentyBehind", -20, Vec3(0, 6, -12)},
                                           LeadCase{"ThirtyBehind", -30, Vec3(0, 6, -7)},
                                           LeadCase{"FortyBehind", -40, Vec3(0, 6, -7)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChaseRace, AfterAReviveItSnapsToTheStartFramingThenTurnsBackToTheChaseAim) {
    StartChase();
    engine.RunSeconds(1.0f);
    Put(cop, p->Position() - Vec3(0, 0, 20));
    p->TakeDamage(Car::FULL_HEALTH);
    game->OnFailed();
    engine.RunSeconds(1.0f);
    game->Revive();
    EXPECT_LT(DegreesFrom(START_EULER), 0.01f);
    EXPECT_EQ(At(), p->GetTransform().Position() + START_OFFSET);
    engine.RunSeconds(2.0f);
    EXPECT_TRUE(follow->ChaseFraming());
    EXPECT_NEAR(ScreenHeightOf(p->Position() + Vec3(0, CameraFollow::CAR_AIM_HEIGHT, 0)), CameraFollow::CHASE_CAR_HEIGHT,
                0.005f);
    const float lead = p->Position().z - cop->Position().z + CameraFollow::CHASE_LEAD_BASE;
    ASSERT_GT(lead, 10.0f);
    ASSERT_LT(lead, 80.0f);
    EXPECT_NEAR(At().z, p->Position().z - 0.5f * lead - 7.0f, 0.01f);
}
