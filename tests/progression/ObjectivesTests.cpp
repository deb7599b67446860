// Objectives read against race summaries, met and not met at each boundary,
// and the best stars per level kept only when better.
#include "progression/Objectives.h"

#include <gtest/gtest.h>

#include "ProgressionFixture.h"

namespace {

// Builds a won race. Health is a fraction, while health objectives are in percent, so 0.5 meets a
// target of 50. Gems default to a road that has none.
RaceSummary Race(int overtakes, int closePasses, int streak, float seconds, float health, int gems = 0, int total = 0) {
    RaceSummary r;
    r.won = true;
    r.overtakes = overtakes;
    r.closePasses = closePasses;
    r.bestStreak = streak;
    r.seconds = seconds;
    r.health = health;
    r.gems = gems;
    r.gemsTotal = total;
    return r;
}

struct MetCase {
    LevelObjective objective;
    RaceSummary race;
    bool met;
    const char* progress;
};

// Counts are met from the target upwards and shown capped at it, so 9 overtakes of 6 read "6/6".
// Time is an upper limit that includes the target and is compared before rounding: 130.02 s fails
// 130 although both read "2:10". Shown seconds and percents are cut, not rounded, so 69.9 s is
// "1:09" and 0.499 is "49%".
TEST(Objectives, EachKindIsMetFromItsTargetOn) {
    const MetCase cases[] = {
        {{"overtakes", 6}, Race(5, 0, 0, 100, 1), false, "5/6"},
        {{"overtakes", 6}, Race(6, 0, 0, 100, 1), true, "6/6"},
        {{"overtakes", 6}, Race(9, 0, 0, 100, 1), true, "6/6"},
        {{"closePasses", 2}, Race(9, 1, 0, 100, 1), false, "1/2"},
        {{"closePasses", 2}, Race(9, 2, 0, 100, 1), true, "2/2"},
        {{"streak", 3}, Race(9, 0, 2, 100, 1), false, "2/3"},
        {{"streak", 3}, Race(9, 0, 3, 100, 1), true, "3/3"},
        {{"time", 130}, Race(0, 0, 0, 130.0f, 1), true, "2:10"},
        {{"time", 130}, Race(0, 0, 0, 130.02f, 1), false, "2:10"},
        {{"time", 130}, Race(0, 0, 0, 69.9f, 1), true, "1:09"},
        {{"health", 50}, Race(0, 0, 0, 100, 0.5f), true, "50%"},
        {{"health", 50}, Race(0, 0, 0, 100, 0.499f), false, "49%"},
        // 70 % of 9 gems is 7 (rounded up).
        {{"gems", 70}, Race(0, 0, 0, 100, 1, 6, 9), false, "6/7"},
        {{"gems", 70}, Race(0, 0, 0, 100, 1, 7, 9), true, "7/7"},
        {{"gems", 70}, Race(0, 0, 0, 100, 1, 0, 0), false, "0/0"},  // a road without gems never meets it
        {{"drift", 1}, Race(9, 9, 9, 1, 1), false, ""},            // unknown: never met
    };
    for (const MetCase& c : cases) {
        EXPECT_EQ(Objectives::Met(c.objective, c.race), c.met) << c.objective.kind << " " << c.objective.target;
        EXPECT_EQ(Objectives::Progress(c.objective, c.race), c.progress) << c.objective.kind;
    }
}

TEST(Objectives, StarsCountTheMetObjectivesOfAWonRaceOnly) {
    const std::vector<LevelObjective> level{{"overtakes", 6}, {"time", 130}, {"streak", 3}};
    EXPECT_EQ(Objectives::Stars(level, Race(6, 0, 3, 120, 1)), 3);
    // Only the overtakes count here: 131 s is over 130 and a streak of 2 is under 3.
    EXPECT_EQ(Objectives::Stars(level, Race(6, 0, 2, 131, 1)), 1);
    EXPECT_EQ(Objectives::Stars(level, Race(0, 0, 0, 152, 1)), 0) << "doing nothing earns nothing";
    // The same figures that earned three stars above, so the lost race alone accounts for the
    // zero.
    RaceSummary lost = Race(6, 0, 3, 120, 0);
    lost.won = false;
    EXPECT_EQ(Objectives::Stars(level, lost), 0);
    // Results keep the order of the objectives, one entry for each.
    EXPECT_EQ(Objectives::Check(level, Race(6, 0, 2, 120, 1)), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Objectives::Describe({"time", 150}), "Finish within 2:30");
    EXPECT_EQ(Objectives::Describe({"closePasses", 1}), "1 close pass");
}

using LevelStars = progression_test::ProgressionTest;

// Record returns the stars gained over the previous best, not the stars of the race: 2 then 3 on
// level 4 gives 2, then 1. A negative level is refused with 0. The total after the relaunch is 3
// for level 4 plus 1 for level 0.
TEST_F(LevelStars, TheBestIsSavedOnlyWhenBetterAndNewStarsAreCounted) {
    LevelStarsModel& stars = LevelStarsModel::Instance();
    EXPECT_EQ(stars.Record(4, 2), 2);
    EXPECT_EQ(stars.Record(4, 1), 0) << "worse: kept";
    EXPECT_EQ(stars.Record(4, 2), 0) << "equal: nothing new";
    EXPECT_EQ(stars.Record(4, 3), 1);
    EXPECT_EQ(stars.Record(0, 1), 1);
    EXPECT_EQ(stars.Record(-1, 3), 0);
    Relaunch();
    EXPECT_EQ(LevelStarsModel::Instance().Best(4), 3);
    EXPECT_EQ(LevelStarsModel::Instance().Best(9), 0);
    EXPECT_EQ(LevelStarsModel::Instance().Total(), 4);
}

// Entries are indexed by level from 0, so Best(1) reads the 9, limited to 3. The -3 counts as 0,
// which makes the total 1 + 3 + 0 = 4.
TEST_F(LevelStars, DamagedStarsAreKeptAsideAndReadWithinRange) {
    const struct {
        const char* saved;
        int best2;
        int total;
    } cases[] = {{R"({"best":[1,9,-3]})", 3, 4}, {"{oops", 0, 0}, {R"({"best":"many"})", 0, 0}};
    for (const auto& c : cases) {
        Store().SetString(LevelStarsModel::KEY, c.saved);
        Relaunch();
        // The damaged text is read in the Instance() call below, so the console is silenced just
        // around it.
        engine::Log::SetConsole(false);
        const LevelStarsModel& stars = LevelStarsModel::Instance();
        engine::Log::SetConsole(true);
        EXPECT_EQ(stars.Best(1), c.best2) << c.saved;
        EXPECT_EQ(stars.Total(), c.total) << c.saved;
        EXPECT_TRUE(Store().HasKey(std::string(LevelStarsModel::KEY) + ".corrupt")) << c.saved;
        // Clears the copy set aside, or the next case would find the key left by this one.
        Store().DeleteAll();
    }
}

}  // namespace
