// The road builder: lane merging and ordering, the endless road's growth and
// removal bounds, the gems of bonus levels, track files and their errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Resources.h"
#include "engine/store/Json.h"
#include "progression/LevelTpl.h"
#include "road/TrafficWorld.h"

using namespace traffic_test;
using engine::Vec3;

namespace {

std::vector<float> Xs(const std::vector<Vec3>& points) {
    std::vector<float> xs;
    for (const Vec3& p : points) xs.push_back(p.x);
    return xs;
}

std::vector<float> Zs(const std::vector<Vec3>& points) {
    std::vector<float> zs;
    for (const Vec3& p : points) zs.push_back(p.z);
    return zs;
}

// A destroyed gem can still be listed among the road's children, so it is left out here by its
// flag.
std::vector<engine::GameObject*> Gems(const Road& road) {
    std::vector<engine::GameObject*> gems;
    for (engine::GameObject* child : road.Object().Children()) {
        if (child->Name() == "Gem" && !child->IsDestroyed()) gems.push_back(child);
    }
    return gems;
}

}  // namespace

// Up markers are sorted by rising z and down markers by falling z, the way each lane is driven.
// The up lane has x = 2 throughout, so 10 and 20 merge away. In the down lane the marker at 30
// stays because it steps out to -3, and the one at 10 goes because the next point, at 0, has the
// same x.
TEST(RoadLanes, AStraightLaneMergesToItsEndsAndBothListsAreOrderedWhateverTheMarkerOrder) {
    // One segment; the markers are authored out of order.
    TrafficWorld w(TrackText(R"([{"name":"s","Length":50,"Waypoints/Up":[[2,0,20],[2,0,0],[2,0,50],[2,0,10]],
                                   "Waypoints/Down":[[-2,0,10],[-2,0,50],[-3,0,30],[-2,0,0]]}])",
                             R"([{"piece":"s"}])", 50));
    EXPECT_EQ(Zs(w.road->UpWaypoints), (std::vector<float>{0, 50}));
    EXPECT_EQ(Zs(w.road->DownWaypoints), (std::vector<float>{50, 30, 0}));
    EXPECT_EQ(Xs(w.road->DownWaypoints), (std::vector<float>{-2, -3, -2}));
    EXPECT_FLOAT_EQ(w.road->Length(), 50.0f);
}

// Lateral positions in road order -> indexes that stay.
struct MergeCase {
    // Entry i of xs becomes a point at z = 10 * i, so the z values left after merging tell which
    // indexes were kept.
    std::vector<float> xs;
    std::vector<int> kept;
};

class OptimizeWaypoints : public ::testing::TestWithParam<MergeCase> {};

// Both lists get the same rising points. The down list is expected back in that order too:
// OptimizeWaypoints drops points but doesn't sort them.
TEST_P(OptimizeWaypoints, KeepsEndsAndTheLastPointOfEveryRun) {
    TrafficWorld w;
    std::vector<Vec3> points;
    for (std::size_t i = 0; i < GetParam().xs.size(); ++i) points.emplace_back(GetParam().xs[i], 0.0f, 10.0f * static_cast<float>(i));
    w.road->UpWaypoints = points;
    w.road->DownWaypoints = points;
    w.road->OptimizeWaypoints();
    std::vector<float> expected;
    for (int i : GetParam().kept) expected.push_back(10.0f * static_cast<float>(i));
    EXPECT_EQ(Zs(w.road->UpWaypoints), expected);
    EXPECT_EQ(Zs(w.road->DownWaypoints), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptimizeWaypoints,
    ::testing::Values(MergeCase{{2, 2, 2, 2}, {0, 3}}, MergeCase{{2, 3, 2}, {0, 1, 2}},
                      MergeCase{{2, 2, 3, 3, 2, 2}, {0, 1, 3, 5}},
                      // compared with the next point that stays, not the next authored one
                      MergeCase{{2, 2.06f, 2.12f, 2.18f, 3}, {0, 1, 3, 4}}, MergeCase{{2, 2.05f, 2.3f, 2.3f}, {0, 1, 3}},
                      MergeCase{{2, 2}, {0, 1}}, MergeCase{{2}, {0}}, MergeCase{{}, {}}));

// The road is kept built to 1500 ahead of the player: 15 parts of 100 from z = 0, and up to 1900
// with the player at 400. Behind, a part goes once its end is more than 300 back. The first part
// ends at 100, so it stays at 400 and goes at 400.5.
TEST(EndlessRoad, GrowsToBuildAheadAndDropsOnlySegmentsEndingMoreThan300Behind) {
    TrafficWorld w(StraightTrack(1, 100, true));
    Road& road = *w.road;
    // Built with the player at z = 0.
    ASSERT_EQ(road.roadParts.size(), 15u);
    EXPECT_FLOAT_EQ(road.roadParts.back()->EndZ(), 1500.0f);
    EXPECT_EQ(road.LastRoadPart(), road.roadParts.back().Get());
    EXPECT_EQ(Zs(road.UpWaypoints), (std::vector<float>{0, 1500}));

    CarPlayer* player = w.ParkedPlayer(400.0f);  // the first segment ends exactly 300 behind
    road.TryBuildPath();
    EXPECT_FLOAT_EQ(road.roadParts.front()->StartZ(), 0.0f);
    EXPECT_FLOAT_EQ(road.roadParts.back()->EndZ(), 1900.0f);
    // Taken before the rebuild removes the part from roadParts. No frame runs between that and the
    // check, so the object can still be asked whether it is destroyed.
    engine::GameObject* first = &road.roadParts.front()->Object();

    player->GetTransform().SetPosition(Vec3(2.0f, 0.2f, 400.5f));
    road.TryBuildPath();
    EXPECT_FLOAT_EQ(road.roadParts.front()->StartZ(), 100.0f);
    EXPECT_TRUE(first->IsDestroyed());
}

// The two runs add up to 1.1 s, so the rebuild due after one second falls in the second run. From
// z = 1000 the road must reach 2500, and the part from 600 to 700 is the oldest one left. The down
// lane starts at the far end, so its front is 2500.
TEST(EndlessRoad, RebuildsItselfEverySecond) {
    TrafficWorld w(StraightTrack(1, 100, true));
    CarPlayer* player = w.ParkedPlayer(0.0f);
    player->GetTransform().SetPosition(Vec3(2.0f, 0.2f, 1000.0f));
    w.Run(0.5f);
    EXPECT_FLOAT_EQ(w.road->UpWaypoints.back().z, 1500.0f);  // not yet
    w.Run(0.6f);
    EXPECT_FLOAT_EQ(w.road->roadParts.front()->StartZ(), 600.0f);  // it ends exactly 300 behind
    EXPECT_FLOAT_EQ(w.road->UpWaypoints.front().z, 600.0f);
    EXPECT_FLOAT_EQ(w.road->UpWaypoints.back().z, 2500.0f);
    EXPECT_FLOAT_EQ(w.road->DownWaypoints.front().z, 2500.0f);
}

// A bonus level, as row type 3, with a bare template as the gem. The level row is set before any
// gems are laid because the count and the end are read from its Floatparams.
struct GemWorld : ::testing::Test {
    TrafficWorld w;
    GemWorld() {
        LevelTplData row;
        row.Type = 3;  // bonus
        w.SetLevel(row);
        w.game->gameSetting.GemPrefab = engine::GameObject::CreateTemplate("Gem");
    }
    // Seeds the random source right before laying, so a test can seed it again and replay the same
    // draws. Gems of an earlier call stay on the road and would be counted again unless the caller
    // destroys them.
    std::vector<engine::GameObject*> Lay(float count, float end, std::uint64_t seed) {
        w.EditLevel([&](LevelTplData& row) { row.Floatparams = {count, end}; });
        engine::Random::Seed(seed);
        w.road->BuildGems();
        return Gems(*w.road);
    }
};

// The count is cut to its integer part, so 1.9 lays one gem. It lies in the lane at x = -2, moved
// sideways by at most 0.1.
TEST_F(GemWorld, NoGemsForACountOfZeroOrLessAndOneGemInTheOncomingLaneAt100) {
    EXPECT_TRUE(Lay(0.0f, 2600.0f, 3).empty());
    EXPECT_TRUE(Lay(-2.0f, 2600.0f, 3).empty());
    const auto gems = Lay(1.9f, 2600.0f, 3);  // the integer part counts
    ASSERT_EQ(gems.size(), 1u);
    const Vec3 p = gems[0]->GetTransform().Position();
    EXPECT_NEAR(p.x, -2.0f, 0.1f + 1e-5f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 100.0f);
}

// Gems in one lane are 20 apart, and the steps that change lane take up the rest of the way to
// 2600 + r. With 5 changes, for example, the other 24 steps cover 480 and the changes share the
// remaining 2020 + r. With no change there is nothing to stretch, and the strip ends at 100 + 20 *
// 29 = 680.
TEST_F(GemWorld, TheStripSpreadsOverItsSwitchesToEndAtTheDrawnEnd) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        const auto gems = Lay(30.0f, 2600.0f, seed);
        ASSERT_EQ(gems.size(), 30u);
        engine::Random::Seed(seed);
        const float r = engine::Random::Range(0.0f, 2.0f);  // the first draw of the layout
        int switches = 0;
        float previousX = gems[0]->GetTransform().Position().x;
        float previousZ = gems[0]->GetTransform().Position().z;
        EXPECT_FLOAT_EQ(previousZ, 100.0f);
        EXPECT_LT(previousX, 0.0f);
        for (std::size_t i = 1; i < gems.size(); ++i) {
            const Vec3 p = gems[i]->GetTransform().Position();
            // Within a lane two gems differ by 0.2 at most, from the sideways shift of each, while
            // a change of lane moves x by at least 3.8. A limit of 1 separates the two cases.
            const bool switched = std::abs(p.x - previousX) > 1.0f;
            switches += switched;
            if (!switched) {
                EXPECT_NEAR(p.z - previousZ, 20.0f, 1e-3f) << "seed " << seed << " gem " << i;
            }
            EXPECT_NEAR(std::abs(p.x), 2.0f, 0.1f + 1e-5f);
            previousX = p.x;
            previousZ = p.z;
        }
        if (switches > 0) {
            EXPECT_NEAR(previousZ, 2600.0f + r, 0.05f) << "seed " << seed;
        } else {
            EXPECT_FLOAT_EQ(previousZ, 100.0f + 20.0f * 29.0f);
        }
        // The gems must be gone before the next seed lays its own, or the count of 30 would fail.
        // The frame lets the engine finish the removal.
        for (engine::GameObject* gem : gems) engine::GameObject::Destroy(gem);
        w.Frames(1);
    }
}

// IsLoginScene is set before BuildRoad because the choice is made there: the same bonus row lays
// its 5 gems in a race and none in the start scene.
TEST(BonusRoad, BuildRoadLaysTheGemsOnlyOutsideTheStartScene) {
    for (const bool login : {false, true}) {
        TrafficWorld w;
        LevelTplData row;
        row.Type = 3;
        row.Floatparams = {5.0f, 600.0f};
        w.SetLevel(row);
        w.game->gameSetting.GemPrefab = engine::GameObject::CreateTemplate("Gem");
        w.game->IsLoginScene = login;
        w.game->BuildRoad();
        EXPECT_EQ(Gems(*w.road).size(), login ? 0u : 5u) << "login " << login;
    }
}

// ---- track files -----------------------------------------------------------

TEST(TrackFiles, EveryLevelHasItsRoadEachWithItsLookAndTheStartSceneHasAnEndlessOne) {
    std::vector<LevelTplData> levels;
    ASSERT_TRUE(engine::Json::ReadFile(engine::Resources::Path("tables/levels.json"), levels));
    std::set<int> resids;
    // Several levels may share a track; the set makes each track file load once.
    for (const LevelTplData& row : levels) resids.insert(row.Resid);
    ASSERT_GE(resids.size(), 3u);
    std::set<std::string> looks;
    int straight = 0;
    int bending = 0;
    for (int resid : resids) {
        TrackData data;
        ASSERT_TRUE(TrackLoader::Read(TrackLoader::TrackFile(resid), data)) << resid;
        EXPECT_FALSE(data.endless);
        looks.insert(data.look);
        // One to two and a half minutes for a skilled driver through traffic
        // (20 to 40 on average: tools/balance measures it).
        EXPECT_GE(data.EndPoint[2] / 40.0f, 60.0f) << resid;
        // Together the two limits keep the finish between z = 2400 and z = 3000: 2400 / 40 = 60 s
        // and 3000 / 20 = 150 s. A track of another length fails here.
        EXPECT_LE(data.EndPoint[2] / 20.0f, 150.0f) << resid;
        TrafficWorld w(TrafficWorld::File{TrackLoader::TrackFile(resid)});
        EXPECT_FLOAT_EQ(w.road->Length(), data.EndPoint[2]);
        // The distance is taken without its sign because the down lane runs from the far end back
        // to 0. Each lane must cover the whole road, or cars would run out of waypoints before the
        // finish.
        for (const auto* lane : {&w.road->UpWaypoints, &w.road->DownWaypoints}) {
            ASSERT_GE(lane->size(), 2u);
            EXPECT_GE(std::abs(lane->back().z - lane->front().z), w.road->Length());
        }
        // Two waypoints per lane means that everything between the ends was merged away, so the
        // track is straight. A track counts as bending when an up waypoint lies half a metre or
        // more off the lane's usual x of 2.
        if (w.road->UpWaypoints.size() == 2 && w.road->DownWaypoints.size() == 2) ++straight;
        const auto off = [](const Vec3& p) { return std::abs(std::abs(p.x) - 2.0f) >= 0.5f; };
        if (std::any_of(w.road->UpWaypoints.begin(), w.road->UpWaypoints.end(), off)) ++bending;
    }
    EXPECT_GE(straight, 1);
    EXPECT_GE(bending, 1);
    EXPECT_EQ(looks, (std::set<std::string>{"day", "dusk", "night"}));

    TrackData endless;
    ASSERT_TRUE(TrackLoader::Read("tracks/endless.json", endless));
    EXPECT_TRUE(endless.endless);
}

// A broken track text -> the field its one error names.
struct BadTrack {
    // text is the whole track file; field is a part of the message that must be found in the
    // logged error, such as the path of the faulty entry.
    std::string text;
    std::string field;
};

class TrackErrors : public ::testing::TestWithParam<BadTrack> {};

// The counts are reset first so that exactly one error can be expected: one fault must not set off
// a chain of messages. The output must also hold no pieces after a failure, so a caller can't
// build half a track.
TEST_P(TrackErrors, AreReportedOnceWithTheFileAndFieldAndBuildNothing) {
    engine::Engine engine;
    engine::Log::ResetCounts();
    TrackData data;
    EXPECT_FALSE(TrackLoader::Parse(GetParam().text, "tracks/broken.json", data));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
    const std::string& line = engine::Log::Ring().back().text;
    EXPECT_NE(line.find("tracks/broken.json"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().field), std::string::npos) << line;
    EXPECT_TRUE(data.pieces.empty());
}

// Correct by itself, so a case that uses it fails because of the fault placed in its segments, end
// point or outer fields.
const std::string PIECE = R"([{"name":"s","Length":50,"Waypoints/Up":[[2,0,0],[2,0,50]],"Waypoints/Down":[[-2,0,50],[-2,0,0]]}])";

// A piece of one tile with `n` lane markers in its own lane.
std::string PieceWithMarkers(int n) {
    std::string points;
    // The markers all lie on the same spot, 1 m into the piece, so it is their number and not
    // their place that gets refused.
    for (int i = 0; i < n; ++i) points += std::string(i ? "," : "") + "[2,0,1]";
    return R"([{"name":"s","Length":50,"Waypoints/Up":[)" + points + "]}]";
}

// Two pieces of 50 end at 100, so an EndPoint of 101 is refused. Segment counts are limited as a
// sum: 600 is accepted, a further 600 is refused at the second entry. The largest int checks that
// adding counts can't overflow past the limit. Markers are limited per lane of a piece, where 257
// is too many, and over the whole road, where 30 on each of 1000 segments is too many. The cut-off
// text has no field to name, so its error gives the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackErrors,
    ::testing::Values(
        BadTrack{R"({"look":"noon","pieces":)" + PIECE + R"(,"segments":[{"piece":"s"}],"EndPoint":[0,0,50]})", "look"},
        BadTrack{TrackText(R"([{"name":"s","Length":40}])", R"([{"piece":"s"}])", 40), "pieces[0].Length"},
        BadTrack{TrackText(R"([{"name":"s","Length":"long"}])", R"([{"piece":"s"}])", 50), "pieces[0].Length"},
        BadTrack{TrackText(R"([{"name":"s","Length":50,"Waypoints/Up":[[2,0,0],[2,0,60]]}])", R"([{"piece":"s"}])", 50),
                 "pieces[0].Waypoints/Up[1]"},
        BadTrack{TrackText(R"([{"name":"s","Length":50,"Waypoints/Down":[[-2,0]]}])", R"([{"piece":"s"}])", 50),
                 "pieces[0].Waypoints/Down[0]"},
        BadTrack{TrackText(PIECE, R"([{"piece":"bend"}])", 50), "segments[0].piece"},
        BadTrack{TrackText(PIECE, R"([{"piece":"s","count":2}])", 1e6f, true), "segments"},
        BadTrack{TrackText(PIECE, R"([{"piece":"s","count":2}])", 101), "EndPoint"},
        BadTrack{TrackText(PIECE, R"([{"piece":"s","count":1000000}])", 50), "segments[0].count"},
        BadTrack{TrackText(PIECE, R"([{"piece":"s","count":2147483647}])", 50), "segments[0].count"},
        BadTrack{TrackText(PIECE, R"([{"piece":"s","count":600},{"piece":"s","count":600}])", 50), "segments[1].count"},
        BadTrack{TrackText(R"([{"name":"s","Length":1e30}])", R"([{"piece":"s"}])", 50), "pieces[0].Length"},
        BadTrack{TrackText(PieceWithMarkers(30), R"([{"piece":"s","count":1000}])", 50), "lane markers"},
        BadTrack{TrackText(PieceWithMarkers(257), R"([{"piece":"s"}])", 50), "pieces[0].Waypoints/Up"},
        BadTrack{TrackText(R"([{"name":"s","Length":50,"Waypoints/Up":[[1e9,0,0]]}])", R"([{"piece":"s"}])", 50),
                 "pieces[0].Waypoints/Up[0]"},
        BadTrack{R"({"look":"day","pieces":[)", "line"}));
