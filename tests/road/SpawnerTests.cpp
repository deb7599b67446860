// The traffic spawner: the designs per difficulty, the planned positions,
// creation up to the sight distance, the shifted oncoming positions, the
// stops (bonus levels, the finish), forgetting destroyed cars, and the
// shuffles of ArrayExtand.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "road/ArrayExtand.h"
#include "road/TrafficWorld.h"

using namespace traffic_test;
using engine::Vec3;

namespace {

// The design table, transcribed independently of the spawner's own.
struct Group {
    int countMin;
    int countMax;  // excluded
    // Counted in units of 30 m: a gap of 3 puts a car 90 m past the one before it.
    float gap;
};

// Every place of a line first gets defaultGap. Each group then writes its own gap over randomly
// drawn places, in the order listed, so a later group can overwrite an earlier one.
struct DifficultyDesign {
    int difficulty;
    float defaultGap;
    std::vector<Group> groups;
};

// Read the row of difficulty 3 like this: cars are 90 m apart by default, then 10 to 19 places per
// direction are drawn for a gap of 30 m, and so on down to 1 or 2 places with 600 m.
const std::vector<DifficultyDesign> DESIGNS = {
    {1, 5, {{6, 15, 1}, {6, 12, 2}, {6, 12, 3}, {3, 6, 10}}},
    {2, 4, {{6, 15, 1}, {6, 12, 2}, {10, 20, 3}, {3, 6, 10}}},
    {3, 3, {{10, 20, 1}, {10, 20, 2}, {8, 16, 5}, {5, 8, 10}, {1, 3, 20}}},
    {4, 2, {{20, 30, 1}, {20, 30, 2}, {10, 20, 5}, {5, 10, 10}, {2, 4, 20}}},
    {5, 1, {{20, 30, 1}, {20, 30, 2}, {6, 15, 5}, {5, 10, 10}, {2, 4, 20}}},
    {0, 6, {}},  // out of the table: defaults and first gaps only
};

// What InitTraffic must produce from the random source's next draws.
void ExpectedDesigns(const DifficultyDesign& d, CarNpcSpawner::LineDesign& up, CarNpcSpawner::LineDesign& down) {
    up.fill(d.defaultGap);
    down.fill(d.defaultGap);
    // The order of the draws matters as much as their ranges. The spawner starts from the same
    // seed, so a draw added, dropped or moved on either side changes every value after it.
    const float r1 = engine::Random::Range(2.0f, 5.0f);
    float r2 = engine::Random::Range(2.0f, 6.0f);
    if (d.difficulty >= 1 && d.difficulty <= 5) {
        // In about four races of five the first oncoming gap is multiplied by 3 to 7. A gap of 4
        // times 5 becomes 20, which is 600 m. The factor is drawn only when the chance succeeds,
        // so the two outcomes leave the random source at different points.
        if (engine::Random::Range(0.0f, 1.0f) <= 0.8f) r2 *= static_cast<float>(engine::Random::Range(3, 8));
        for (const Group& g : d.groups) {
            const int count = engine::Random::Range(g.countMin, g.countMax);
            for (int k = 0; k < count; ++k) {
                // Places 1 to 199 are drawn, up before down in each pass. The same place may come
                // up twice, so a group can end up with fewer places than its count. Place 0 is
                // kept for the first gap, written at the end.
                up[static_cast<std::size_t>(engine::Random::Range(1, 200))] = g.gap;
                down[static_cast<std::size_t>(engine::Random::Range(1, 200))] = g.gap;
            }
        }
    }
    up[0] = r1;
    down[0] = r2;
}

// A straight road of 100 * 200 = 20000 m, long enough for the whole 200-place plan. The player is
// parked at 0 and moves when a test moves it, so what comes into sight is in the test's hands.
struct Traffic : ::testing::Test {
    TrafficWorld w{StraightTrack(100, 200)};
    CarPlayer* player = nullptr;
    Traffic() {
        player = w.ParkedPlayer(0.0f);
        w.LightCarPrefabs(17);
    }
    // The difficulty has to be in the level row before StartTraffic, which plans the lines and
    // creates the first cars. Use the spawner returned by the latest call, as a test may start the
    // traffic twice.
    CarNpcSpawner& Start(int difficulty = 3) {
        w.EditLevel([&](LevelTplData& row) { row.Difficulty = difficulty; });
        w.game->StartTraffic();
        return w.Spawner();
    }
    void MovePlayer(float z) { player->GetTransform().SetPosition(Vec3(2.0f, 0.2f, z)); }
};

std::vector<float> Zs(const std::vector<Car*>& cars) {
    std::vector<float> zs;
    for (const Car* c : cars) zs.push_back(c->GetTransform().Position().z);
    return zs;
}

}  // namespace

class Designs : public ::testing::TestWithParam<DifficultyDesign> {};

// Each seed is used twice, once for the spawner and once for ExpectedDesigns. The lines must match
// exactly, which also proves that nothing else is drawn from the random source in between.
TEST_P(Designs, FollowTheTableOfTheDifficultyWithTheFirstGapsDrawnFirst) {
    TrafficWorld w;
    w.EditLevel([this](LevelTplData& row) { row.Difficulty = GetParam().difficulty; });
    for (std::uint64_t seed : {11u, 12u, 13u}) {
        CarNpcSpawner spawner(w.game, {});
        engine::Random::Seed(seed);
        spawner.InitTraffic();
        CarNpcSpawner::LineDesign up{};
        CarNpcSpawner::LineDesign down{};
        engine::Random::Seed(seed);
        ExpectedDesigns(GetParam(), up, down);
        EXPECT_EQ(spawner.Difficulty(), GetParam().difficulty);
        EXPECT_EQ(spawner.UpLineDesign(), up) << "seed " << seed;
        EXPECT_EQ(spawner.DownLineDesign(), down) << "seed " << seed;
        EXPECT_GE(spawner.UpLineDesign()[0], 2.0f);
        EXPECT_LE(spawner.UpLineDesign()[0], 5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(ByDifficulty, Designs, ::testing::ValuesIn(DESIGNS),
                         [](const auto& info) { return "Difficulty" + std::to_string(info.param.difficulty); });

// The row asks for 5, so a result of 2 can only come from the start scene's own choice.
TEST(Designs, TheStartSceneAlwaysDrawsDifficultyTwo) {
    TrafficWorld w;
    w.EditLevel([](LevelTplData& row) { row.Difficulty = 5; });
    w.game->IsLoginScene = true;
    CarNpcSpawner spawner(w.game, {});
    spawner.InitTraffic();
    EXPECT_EQ(spawner.Difficulty(), 2);
}

// The planned z values are running sums of the gaps times 30, and the cars must stand exactly on
// them. A first gap of 2 to 5 gives the first up car a place from 60 to 150. Cars are created
// while their place is below the sight distance of 600, so the last one made is below it and the
// next planned one is not.
TEST_F(Traffic, InitCreatesBothDirectionsInDesignOrderUpToTheSightDistance) {
    CarNpcSpawner& s = Start(5);
    const auto& upZ = s.UpLineDesignZ();
    const auto& downZ = s.DownLineDesignZ();
    EXPECT_FLOAT_EQ(upZ[0], 30.0f * s.UpLineDesign()[0]);  // the first up car, 60 to 150 at difficulty 5
    EXPECT_GE(upZ[0], 60.0f);
    EXPECT_LE(upZ[0], 150.0f);
    for (std::size_t i = 1; i < upZ.size(); ++i) EXPECT_FLOAT_EQ(upZ[i], upZ[i - 1] + 30.0f * s.UpLineDesign()[i]);
    const std::size_t nUp = s.UpCars().size();
    ASSERT_GT(nUp, 0u);
    EXPECT_EQ(s.IndexUp(), static_cast<int>(nUp));
    EXPECT_EQ(Zs(s.UpCars()), std::vector<float>(upZ.begin(), upZ.begin() + static_cast<std::ptrdiff_t>(nUp)));
    EXPECT_LT(upZ[nUp - 1], 600.0f);
    EXPECT_GE(upZ[nUp], 600.0f);
    const std::size_t nDown = s.DownCars().size();
    EXPECT_EQ(Zs(s.DownCars()), std::vector<float>(downZ.begin(), downZ.begin() + static_cast<std::ptrdiff_t>(nDown)));
    EXPECT_GE(downZ[nDown], 600.0f);
    for (std::size_t i = 0; i < nUp; ++i) {
        const auto* car = static_cast<const CarNpc*>(s.UpCars()[i]);
        // Each car also keeps the planned gap as its following distance, so the pattern of the
        // plan holds while the cars drive.
        EXPECT_FLOAT_EQ(car->KeepDistance, 30.0f * s.UpLineDesign()[i]);
        EXPECT_FLOAT_EQ(car->GetTransform().Position().x, 2.0f);
        EXPECT_EQ(car->Direction, DriveDirection::Up);
    }
    for (const Car* car : s.DownCars()) EXPECT_FLOAT_EQ(car->GetTransform().Position().x, -2.0f);
    // The extra 1 is the player's car, which the race lists along with the traffic.
    EXPECT_EQ(w.game->AllCars().size(), 1 + nUp + nDown);  // the race took the first traffic in
    EXPECT_EQ(s.ChosenCars().size(), 15u);
}

TEST_F(Traffic, UpdateTopsUpOneGapBeyondTheNewestCarAndReportsTheNewCars) {
    CarNpcSpawner& s = Start();
    std::vector<std::pair<std::size_t, DriveDirection>> reports;
    // Subscribed after Start, so the first batch of cars isn't reported here. The connection is
    // held in a variable for the rest of the test to keep the subscription alive.
    auto connection = s.onSpawnNpc.Subscribe([&](const std::vector<Car*>& cars, DriveDirection dir) { reports.emplace_back(cars.size(), dir); });
    const std::size_t before = s.UpCars().size();
    const float newest = s.UpCars().back()->GetTransform().Position().z;
    const float gap = 30.0f * s.UpLineDesign()[before];
    // Sight now reaches 300 + 600 = 900. The next car is placed one planned gap past the newest
    // car, and the up lane's new cars are reported together in one call, ahead of any report for
    // the oncoming lane.
    MovePlayer(300.0f);
    w.Frames(1);
    ASSERT_GT(s.UpCars().size(), before);
    EXPECT_FLOAT_EQ(s.UpCars()[before]->GetTransform().Position().z, newest + gap);
    EXPECT_LT(s.UpCars().back()->GetTransform().Position().z, 900.0f);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), std::make_pair(s.UpCars().size() - before, DriveDirection::Up));
    EXPECT_EQ(std::find(w.game->AllCars().begin(), w.game->AllCars().end(), s.UpCars().back()) != w.game->AllCars().end(), true);
}

namespace {

// The planned z of the next oncoming car, shifted by the time elapsed.
float ShiftedNext(const CarNpcSpawner& s, int offset = 0) {
    // The oncoming plan moves towards the player at 15 m/s, whether or not its cars exist yet. A
    // place planned at 900 is at 600 after 20 s. The index plus offset must stay within the 200
    // places of the design.
    return s.DownLineDesignZ()[static_cast<std::size_t>(s.IndexDown() + offset)] - 15.0f * s.ElapsedTime();
}

}  // namespace

// The wait ends when the next planned car has come within 300, well inside the sight distance, so
// emptying the lane makes the spawner create it in the very next frame. The index goes on from k,
// so the cars that were destroyed are not planned again.
TEST_F(Traffic, AnEmptyOncomingLaneContinuesThePatternShiftedByTheTimeElapsed) {
    CarNpcSpawner& s = Start();
    // The cars stand still: once the lane has cars, nothing new comes into
    // sight, while the planned pattern keeps driving towards the player.
    do {
        w.Frames(1);
    } while (s.DownCars().empty() || ShiftedNext(s) > 300.0f);
    const int k = s.IndexDown();
    // Loops over a copy because destroying a car takes it out of DownCars at once, which would
    // invalidate an iterator over the list itself.
    for (Car* car : std::vector<Car*>(s.DownCars())) car->Destroy();
    ASSERT_TRUE(s.DownCars().empty());  // the race has the spawner forget them at once
    w.Frames(1);
    ASSERT_FALSE(s.DownCars().empty());
    EXPECT_EQ(s.IndexDown(), k + static_cast<int>(s.DownCars().size()));
    const float expected = s.DownLineDesignZ()[static_cast<std::size_t>(k)] - 15.0f * s.ElapsedTime();
    EXPECT_NEAR(s.DownCars().front()->GetTransform().Position().z, expected, 1e-2f);
}

// A planned place at or behind zero isn't skipped. The lane waits at index k although the car
// after it would already fit, and three frames leave the index where it was.
TEST_F(Traffic, APlannedOncomingCarShiftedToZeroOrLessStopsTheLaneUntilLater) {
    CarNpcSpawner& s = Start();
    do {
        w.Frames(1);
    } while (s.DownCars().empty() || ShiftedNext(s) > 0.0f);
    ASSERT_GT(ShiftedNext(s, 1), 0.0f);  // the car after it would fit
    const int k = s.IndexDown();
    for (Car* car : std::vector<Car*>(s.DownCars())) car->Destroy();
    w.Frames(3);
    EXPECT_TRUE(s.DownCars().empty());
    EXPECT_EQ(s.IndexDown(), k);
}

// The design has places 0 to 199, so the car of index 200 is the first without one. From there on
// the spawner uses a fixed gap of 90 m, for both the spacing and KeepDistance.
TEST_F(Traffic, PastTheEndOfTheDesignEveryGapIsNinety) {
    CarNpcSpawner& s = Start(5);
    const float end = s.UpLineDesignZ().back();
    MovePlayer(end + 1000.0f);
    // The player stands 1000 past the last planned car and sees 600 further. The road must be
    // longer than that, or the lane's end would stop the creation before enough cars past the
    // design exist.
    ASSERT_LT(end + 1600.0f, w.road->Length());
    w.Frames(1);
    const std::vector<Car*>& cars = s.UpCars();
    const int created = s.IndexUp();
    ASSERT_GT(created, 205);
    // Cars may have left the front of the list, so a list position isn't a plan index. Counting
    // from the back works: with 212 created, the last 12 entries are the indexes 200 to 211. The
    // loop also reads the entry before the first of them, so the car of index 199 must still be
    // listed.
    const std::size_t first = cars.size() - static_cast<std::size_t>(created - 200);  // the car of index 200
    for (std::size_t i = first; i < cars.size(); ++i) {
        EXPECT_FLOAT_EQ(static_cast<const CarNpc*>(cars[i])->KeepDistance, 90.0f);
        EXPECT_FLOAT_EQ(cars[i]->GetTransform().Position().z - cars[i - 1]->GetTransform().Position().z, 90.0f);
    }
}

// Lanes from 0 to 800: with the player at 500 the sight distance reaches
// 300 past the road's end. Cars go up to the lanes' end and no further; the
// traffic stands still, so once the lanes are full no frame creates a car.
TEST(TrafficAtTheRoadsEnd, NoCarIsCreatedPastTheEndOfItsLane) {
    TrafficWorld w{StraightTrack(8, 100)};
    CarPlayer* player = w.ParkedPlayer(0.0f);
    w.LightCarPrefabs(17);
    w.EditLevel([](LevelTplData& row) { row.Difficulty = 5; });
    w.game->StartTraffic();
    CarNpcSpawner& s = w.Spawner();
    player->GetTransform().SetPosition(Vec3(2.0f, 0.2f, 500.0f));
    // Two frames fill the lanes up to their end. The indexes are noted then, and ten more frames
    // must not move them.
    w.Frames(2);
    const int up = s.IndexUp();
    const int down = s.IndexDown();
    w.Frames(10);
    EXPECT_EQ(s.IndexUp(), up);
    EXPECT_EQ(s.IndexDown(), down);
    ASSERT_FALSE(s.UpCars().empty());
    ASSERT_FALSE(s.DownCars().empty());
    for (const auto* cars : {&s.UpCars(), &s.DownCars()}) {
        for (const Car* car : *cars) {
            EXPECT_LT(car->GetTransform().Position().z, 800.0f);
            // On a straight road each lane is merged to its two ends, and every car must have been
            // given that route, including those close to the end.
            EXPECT_EQ(static_cast<const CarNpc*>(car)->Waypoints().size(), 2u);
        }
    }
}

// The memory made for traffic as the race loads covers the most cars it ever
// has in sight, with a player passing through the densest design.
TEST_F(Traffic, TheDensestStretchOfThePlanBoundsTheCarsInSight) {
    // 8000 frames of 2 m take the player 16000 m along the road. The count is taken after each
    // frame, when cars too far behind have been dropped and new ones made. The bound must hold at
    // every step, yet the peak must reach two thirds of it: for a bound of 60, at least 40 cars.
    CarNpcSpawner& s = Start(5);
    std::size_t most = 0;
    for (int frame = 1; frame <= 8000; ++frame) {  // through the whole design, 2 m a frame
        MovePlayer(2.0f * static_cast<float>(frame));
        w.Frames(1);
        most = std::max(most, s.UpCars().size() + s.DownCars().size());
    }
    EXPECT_LE(most, s.DensestTraffic());
    EXPECT_GE(most, s.DensestTraffic() * 2 / 3) << "not far above what the race needs";
}

// The limit is strict: at exactly 100 behind the car stays, at 100.5 it goes. The next car is at
// least one gap of 30 m further on, so it is still within the limit and becomes the front of the
// list.
TEST_F(Traffic, ACarMoreThan100BehindThePlayerLeavesTheSpawnerAndTheRace) {
    CarNpcSpawner& s = Start();
    ASSERT_GE(s.UpCars().size(), 2u);
    Car* last = s.UpCars()[0];
    Car* next = s.UpCars()[1];
    const float z = last->GetTransform().Position().z;
    MovePlayer(z + 100.0f);  // exactly 100 behind: stays
    w.Frames(2);
    EXPECT_FALSE(last->Destroyed());
    MovePlayer(z + 100.5f);
    w.Frames(2);
    const auto& up = s.UpCars();
    const auto& all = w.game->AllCars();
    // From here on the pointer is only compared with those in the lists and not followed, because
    // its car may already be deleted.
    EXPECT_EQ(std::find(up.begin(), up.end(), last), up.end());
    EXPECT_EQ(std::find(all.begin(), all.end(), last), all.end());
    EXPECT_EQ(up.front(), next);
    EXPECT_FALSE(next->Destroyed());
}

// Type 3 stops the creation and the elapsed time, even with the player moved to 500. The start
// scene overrides both the type and the row's difficulty of 3, so the second start has cars and
// draws difficulty 2.
TEST_F(Traffic, NothingOnABonusLevelUnlessItIsTheStartScene) {
    w.EditLevel([](LevelTplData& row) { row.Type = 3; });
    CarNpcSpawner& s = Start();
    MovePlayer(500.0f);
    w.Frames(10);
    EXPECT_TRUE(s.UpCars().empty());
    EXPECT_TRUE(s.DownCars().empty());
    EXPECT_FLOAT_EQ(s.ElapsedTime(), 0.0f);
    w.game->IsLoginScene = true;
    CarNpcSpawner& login = Start();
    EXPECT_FALSE(login.UpCars().empty());
    EXPECT_EQ(login.Difficulty(), 2);
}

// With the end moved to -1 the player at 0 has already passed it. The later move to 1000 would
// normally bring many new cars into sight, so an unchanged index shows that the spawner has
// stopped.
TEST_F(Traffic, AfterTheFinishNothingIsCreatedAndTheClockStops) {
    CarNpcSpawner& s = Start();
    w.game->SetEndPositionZ(-1.0f);  // the player is past the end
    w.Frames(1);
    ASSERT_TRUE(player->Reached());
    const float t = s.ElapsedTime();
    const int index = s.IndexUp();
    MovePlayer(1000.0f);
    w.Frames(10);
    EXPECT_FLOAT_EQ(s.ElapsedTime(), t);
    EXPECT_EQ(s.IndexUp(), index);
}

// ---- ArrayExtand -----------------------------------------------------------

TEST(ArrayExtand, SortRandomIsACyclicPermutationAndTwoElementsAlwaysSwap) {
    engine::Engine engine;
    // Following a[at] from 0 must visit every element before coming back to 0. For n = 3 the order
    // 1, 2, 0 goes 0, 1, 2, 0 and has length 3, while 1, 0, 2 returns after 2 steps and fails. The
    // limit on length ends the walk if it never gets back to 0. One such cycle also means that no
    // element keeps its place.
    for (int n = 2; n <= 12; ++n) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            engine::Random::Seed(seed);
            std::vector<int> a(static_cast<std::size_t>(n));
            std::iota(a.begin(), a.end(), 0);
            ArrayExtand::SortRandom(a);
            int length = 0;
            int at = 0;
            do {
                at = a[static_cast<std::size_t>(at)];
                ++length;
            } while (at != 0 && length <= n);
            EXPECT_EQ(length, n) << "n " << n << " seed " << seed;  // one cycle through every element
        }
    }
    // Two elements have just one cyclic order, the swap, so no seed is needed here.
    int pair[2] = {7, 9};
    ArrayExtand::SortRandom(pair);
    EXPECT_EQ(pair[0], 9);
    EXPECT_EQ(pair[1], 7);
}

// 15 of 17 are taken without repeats, so the set of the picks is as large as the list. Asking for
// 40 gives the 17 there are instead of failing.
TEST(ArrayExtand, GetRandomChildsTakesDistinctElementsAndLeavesTheSourceAlone) {
    engine::Engine engine;
    std::vector<int> source(17);
    std::iota(source.begin(), source.end(), 100);
    const std::vector<int> copy = source;
    const std::vector<int> picked = ArrayExtand::GetRandomChilds(source, 15);
    EXPECT_EQ(source, copy);
    ASSERT_EQ(picked.size(), 15u);
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 15u);
    EXPECT_EQ(ArrayExtand::GetRandomChilds(source, 40).size(), 17u);
}
