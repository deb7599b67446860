// The traffic car: its waypoint pair, lane line and sides, the hit that makes
// it pull over; and on the real physics, cruising along straight and bending
// lanes and pulling over behind a stopped car.
#include <gtest/gtest.h>

#include "ai/NpcDriveToLineAction.h"
#include "ai/NpcDrivingAction.h"
#include "engine/physics/BoxCollider.h"
#include "road/TrafficWorld.h"

using namespace traffic_test;
using engine::Vec3;

namespace {

// One 200-long piece: the own lane bends out to x = 3 at z = 100 and back,
// the oncoming lane likewise towards x = -1. Optimised, the up lane runs
// (2,0) (2,50) (3,100) (2,200) and the down lane (-2,200) (-2,150) (-1,100) (-2,0).
const std::string BEND = TrackText(
    R"([{"name":"b","Length":200,"Waypoints/Up":[[2,0,0],[2,0,50],[3,0,100],[2,0,150],[2,0,200]],
        "Waypoints/Down":[[-2,0,200],[-2,0,150],[-1,0,100],[-2,0,50],[-2,0,0]]}])",
    R"([{"piece":"b"}])", 200);

// x of a lane polyline at z (its points in driving order).
float LaneX(const std::vector<Vec3>& lane, float z) {
    for (std::size_t i = 1; i < lane.size(); ++i) {
        const Vec3& a = lane[i - 1];
        const Vec3& b = lane[i];
        if ((z - a.z) * (z - b.z) <= 0.0f) return a.x + (b.x - a.x) * (z - a.z) / (b.z - a.z);
    }
    return lane.back().x;
}

// Stands where it is put with its brakes on.
class ParkedCar : public Car {
public:
    void OnStart() override { UpdateBrake(1.0e9f); }
};

// Counts contacts of its object with traffic.
class ContactProbe : public engine::ComponentOf<ContactProbe> {
public:
    int contacts = 0;
    void OnContactBegin(const engine::Contact& contact) override {
        if (contact.other && contact.other->GetComponent<CarNpc>()) ++contacts;
    }
};

}  // namespace

// ---- waypoints and the lane line ------------------------------------------

struct WaypointCase {
    DriveDirection dir;
    float z;
    float p0z;  // < -1: no pair (the car is destroyed at once)
    float p1z;
    float angle;
};

class Waypoints : public ::testing::TestWithParam<WaypointCase> {};

TEST_P(Waypoints, ThePairAroundTheCarAndTheHeadingOfItsLine) {
    const WaypointCase& c = GetParam();
    TrafficWorld w(BEND);
    CarNpc* car = w.BareNpc(Vec3(c.dir == DriveDirection::Up ? 2.0f : -2.0f, 0.1f, c.z), c.dir);
    if (c.p0z < -1.0f) {
        EXPECT_TRUE(car->Waypoints().empty());
        EXPECT_TRUE(car->Destroyed());
        return;
    }
    ASSERT_EQ(car->Waypoints().size(), 2u);
    EXPECT_FLOAT_EQ(car->Waypoints()[0].z, c.p0z);
    EXPECT_FLOAT_EQ(car->Waypoints()[1].z, c.p1z);
    EXPECT_NEAR(car->DriveLineAngle(), c.angle, 1e-3f);
    EXPECT_FALSE(car->Destroyed());
}

using enum DriveDirection;
INSTANTIATE_TEST_SUITE_P(Cases, Waypoints,
                         ::testing::Values(WaypointCase{Up, -1, -2, 0, 0},         // before the first point
                                           WaypointCase{Up, 0, 0, 50, 0},          // on a point: the next ahead
                                           WaypointCase{Up, 50, 50, 100, 1.1458f}, // bending right
                                           WaypointCase{Up, 120, 100, 200, -0.5729f},
                                           WaypointCase{Up, 200, -2, 0, 0},        // past the last point
                                           WaypointCase{Down, 200, 200, 150, 180},
                                           WaypointCase{Down, 149, 150, 100, 178.8542f},
                                           WaypointCase{Down, 100, 100, 0, -179.4271f},
                                           WaypointCase{Down, 0, -2, 0, 0}, WaypointCase{Down, 201, -2, 0, 0}));

TEST(CarNpcWaypoints, CheckWaypointsKeepsThePairUntilThePointAheadThenMovesOnOrGivesUp) {
    TrafficWorld w(BEND);
    CarNpc* car = w.BareNpc(Vec3(2.0f, 0.1f, 10.0f));
    const auto at = [car](float z) { car->GetTransform().SetPosition(Vec3(2.0f, 0.1f, z)); };
    at(49.9f);
    EXPECT_TRUE(car->CheckWaypoints());
    EXPECT_FLOAT_EQ(car->Waypoints()[1].z, 50.0f);
    at(50.0f);
    EXPECT_TRUE(car->CheckWaypoints());
    EXPECT_FLOAT_EQ(car->Waypoints()[0].z, 50.0f);
    EXPECT_FLOAT_EQ(car->Waypoints()[1].z, 100.0f);
    at(250.0f);
    EXPECT_FALSE(car->CheckWaypoints());
}

// A car at (x, z) on the bend -> its side of the lane line (from the driver's seat).
struct SideCase {
    DriveDirection dir;
    float x;
    float z;
    int side;
};

class LaneSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(LaneSide, IsMeasuredFromTheLineBetweenTheTwoWaypoints) {
    const SideCase& c = GetParam();
    TrafficWorld w(BEND);
    CarNpc* car = w.BareNpc(Vec3(c.x, 0.1f, c.z), c.dir);
    EXPECT_EQ(car->DrivingOnTrack(), c.side) << "x " << c.x << " z " << c.z;
    EXPECT_EQ(car->IsOffTrack(), c.side != 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaneSide,
                         ::testing::Values(SideCase{Up, 2.5f, 75, 0},  // the line is at 2.5 there
                                           SideCase{Up, 2.9f, 75, 0}, SideCase{Up, 3.1f, 75, 1}, SideCase{Up, 1.9f, 75, -1},
                                           SideCase{Down, -1.5f, 125, 0},  // the line is at -1.5
                                           SideCase{Down, -0.9f, 125, -1}, SideCase{Down, -2.1f, 125, 1}));

TEST(CarNpcSteering, AlongTheLaneTheSteerIsZeroAndOffItTheShortWayBack) {
    struct Case {
        float line;
        float yaw;
        float steer;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{5, 5, 0}, Case{180, 180, 0}, Case{180, -180, 0}, Case{5, 0, 5}, Case{0, 3, -3},
                          Case{180, -179, -1}, Case{180, 179, 1}, Case{-179.4271f, 180, 0.5729f}}) {
        EXPECT_NEAR(NpcDrivingAction::SteerAlong(c.line, c.yaw), c.steer, 1e-3f) << c.line << " " << c.yaw;
    }
}

TEST(CarNpcAccident, AHitByThePlayerShrinksTheBodyOnceAndPullsTheCarOver) {
    TrafficWorld w;
    CarPlayer* player = w.ParkedPlayer(0.0f);
    CarNpc* car = w.Npc(Vec3(2.0f, 0.1f, 20.0f));
    auto* box = car->Config()->PaintableBody->GetComponent<engine::BoxCollider>();
    const Vec3 size = box->Size();

    engine::GameObject* other = engine::GameObject::Create("Other");
    other->SetTag("NpcCar");
    car->OnContactBegin(engine::Contact{other, player->Rigid(), nullptr, Vec3(0.0f), {}});  // not the player
    car->OnContactBegin(engine::Contact{&player->Object(), nullptr, nullptr, Vec3(0.0f), {}});  // no body
    EXPECT_FALSE(car->IsPullOver());
    EXPECT_EQ(box->Size(), size);

    const engine::Contact hit{&player->Object(), player->Rigid(), nullptr, Vec3(0.0f), {}};
    car->OnContactBegin(hit);
    car->OnContactBegin(hit);
    EXPECT_TRUE(car->IsPullOver());
    EXPECT_TRUE(car->HadAccident());
    EXPECT_FLOAT_EQ(box->Size().x, size.x * 0.8f);
    EXPECT_FLOAT_EQ(box->Size().y, size.y);
    EXPECT_FLOAT_EQ(box->Size().z, size.z * 0.8f);
}

// ---- on the real physics ---------------------------------------------------

struct CruiseCase {
    const char* track;
    float startZ;
};

class Cruise : public ::testing::TestWithParam<CruiseCase> {};

TEST_P(Cruise, ALoneUpCarHoldsFifteenAndItsLaneLineFor500) {
    TrafficWorld w(TrafficWorld::File{GetParam().track});
    w.ParkedPlayer(GetParam().startZ - 50.0f, 8.0f);
    CarNpc* car = w.Npc(Vec3(2.0f, 0.1f, GetParam().startZ));
    w.Frames(1);
    const auto& axle = car->Config()->axleInfos.front();
    ASSERT_FLOAT_EQ(axle.leftCollider->SidewaysFriction().stiffness, 0.0f);  // the start grip
    ASSERT_GT(axle.rightCollider->SidewaysFriction().stiffness, 0.0f);
    const std::vector<Vec3> lane = w.road->UpWaypoints;
    float worstOffset = 0.0f;
    float slowest = 1e9f;
    float fastest = 0.0f;
    float steepestLine = 0.0f;
    bool sentBack = false;  // a lane return was needed
    int frames = 0;
    while (car->Position().z < GetParam().startZ + 500.0f && frames < 60 * 60) {
        w.Frames(1);
        ++frames;
        worstOffset = std::max(worstOffset, std::abs(car->Position().x - LaneX(lane, car->Position().z)));
        steepestLine = std::max(steepestLine, std::abs(car->DriveLineAngle()));
        sentBack = sentBack || std::dynamic_pointer_cast<NpcDriveToLineAction>(car->CurrentAction()) != nullptr;
        if (frames > 60) {
            slowest = std::min(slowest, car->Speed());
            fastest = std::max(fastest, car->Speed());
        }
    }
    EXPECT_GE(car->Position().z, GetParam().startZ + 500.0f);
    EXPECT_FALSE(car->Destroyed());
    EXPECT_LT(worstOffset, 0.5f);
    EXPECT_FALSE(sentBack);
    EXPECT_GE(slowest, 14.0f);
    EXPECT_LE(fastest, 16.0f);
    if (std::string(GetParam().track) != "tracks/track1.json") {
        EXPECT_GT(steepestLine, 1.0f);  // it did steer along bends
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, Cruise,
                         ::testing::Values(CruiseCase{"tracks/track1.json", 300.0f}, CruiseCase{"tracks/track2.json", 300.0f},
                                           CruiseCase{"tracks/track3.json", 550.0f}),
                         [](const auto& info) { return "Track" + std::to_string(info.index + 1); });

// With the car shapes' brakes a follower stops short of the pull-over
// distance (10) behind a standing car; the pull-over rule itself is covered by
// the traffic AI's tests.
TEST(PullOver, ACarBehindAStoppedCarStopsWithoutHittingIt) {
    TrafficWorld w(TrafficWorld::File{"tracks/track1.json"});
    w.ParkedPlayer(-50.0f, 8.0f);
    engine::GameObject* stoppedObject = engine::GameObject::Instantiate(*w.Template("car03"));
    auto* stopped = stoppedObject->AddComponent<ParkedCar>();
    stopped->Init(w.game, Vec3(2.0f, 0.1f, 120.0f), DriveDirection::Up);
    w.game->AddCars({stopped});
    auto* probe = stoppedObject->AddComponent<ContactProbe>();
    CarNpc* car = w.Npc(Vec3(2.0f, 0.1f, 20.0f));
    w.Run(20.0f);
    EXPECT_EQ(probe->contacts, 0);
    EXPECT_LT(stopped->Speed(), 0.5f);
    EXPECT_LT(car->Position().z, stopped->Position().z - 4.0f);
    EXPECT_LT(car->Speed(), 0.5f);
}
