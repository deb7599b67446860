// The result and pause panels driven from outside, as a tester would: a
// headless race with a script of taps, checked through the events file.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/GlUnderEmulation.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status = -1;
    std::string output;
    std::string events;
};

// Each test works in a folder of its own, named after the test and the
// process: suites of other checkouts may run the same tests at the same time.
struct PanelScript : ::testing::Test {
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("kestrova_panels_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "_" + std::to_string(getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    RunResult Race(const std::string& args, const std::string& script, const std::string& name = "run") {
        std::ofstream(dir / "script.txt") << script;
        return Play(args, dir / "script.txt", name);
    }
    RunResult Play(const std::string& args, const fs::path& script, const std::string& name) {
        const fs::path events = dir / (name + ".jsonl");
        const std::string command = std::string("KESTROVA_QUIET=1 ") + KESTROVA_BINARY + " --headless --seed 1 " + args +
                                    " --profile " + (dir / name).string() + " --events " + events.string() +
                                    " --script " + script.string() + " 2>&1";
        const auto run = test_support::RunCommand(command);
        RunResult r{run.status, run.output, test_support::ReadWholeFile(events)};
        return r;
    }
};

bool Has(const RunResult& r, const std::string& text) { return r.events.find(text) != std::string::npos; }

}  // namespace

TEST_F(PanelScript, SuccessPanelPaysTheDoubledDiamondsAndAdvancesTheLevel) {
    const RunResult r = Race("--level 0 --autopilot",
                       "profile\nwaitfor collectBtn 300\ntap doubleRewardBtn\nwaitfor collectBtn\nwait 1\nread diamondTxt\n"
                       "tap collectBtn\nwait 2\nprofile\nend\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Has(r, R"("event":"panel","name":"SuccessPanel","shown":true)")) << r.events;
    // The race's diamonds, from its "success" line, doubled, and its stars'
    // first-time bonus (not doubled), on top of what the profile held.
    const auto number = [&r](const std::string& key, std::size_t from = 0) {
        const auto at = r.events.find(key, from);
        return at == std::string::npos ? -1 : std::stoi(r.events.substr(at + key.size()));
    };
    const int diamonds = number(R"("event":"success","diamonds":)");
    ASSERT_GE(diamonds, 10) << r.events;
    const std::string held = R"("event":"profile","level":0,"diamond":)";
    const int before = number(held);
    ASSERT_GE(before, 0) << r.events;
    EXPECT_TRUE(Has(r, R"("name":"diamondTxt","value":"+)" + std::to_string(2 * diamonds) + "\"")) << r.events;
    const int bonus = number(R"("starBonus":)");
    ASSERT_GE(bonus, 0) << r.events;
    EXPECT_EQ(number(R"("event":"profile","level":1,"diamond":)"), before + 2 * diamonds + bonus) << r.events;
}

// A race won and then closed on its panel (here the script ends there, as a
// player closing the window would) is paid at the next start, once; one
// left by the garage button is not.
TEST_F(PanelScript, ARaceLeftOnItsResultPanelIsPaidAtTheNextStartUnlessForfeited) {
    const RunResult won = Race("--level 0 --autopilot", "waitfor collectBtn 300\nprofile\nend\n", "left");
    ASSERT_EQ(won.status, 0) << won.output;
    ASSERT_TRUE(Has(won, R"("event":"profile","level":0,"diamond":0)")) << won.events;
    const std::string key = R"("event":"success","diamonds":)";
    const auto success = won.events.find(key);
    ASSERT_NE(success, std::string::npos) << won.events;
    const int diamonds = std::max(10, std::stoi(won.events.substr(success + key.size())));
    const auto bonusAt = won.events.find(R"("starBonus":)");
    ASSERT_NE(bonusAt, std::string::npos) << won.events;
    const int bonus = std::stoi(won.events.substr(bonusAt + 12));
    const std::string paid = R"("event":"pendingResult","level":0,"diamonds":)" + std::to_string(diamonds);
    const RunResult next = Race("", "profile\nend\n", "left");
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_TRUE(Has(next, paid)) << next.events;
    EXPECT_TRUE(Has(next, R"("event":"profile","level":1,"diamond":)" + std::to_string(diamonds + bonus))) << next.events;
    const RunResult again = Race("", "profile\nend\n", "left");
    EXPECT_FALSE(Has(again, "pendingResult")) << "paid once: " << again.events;

    const RunResult forfeited =
        Race("--level 0 --autopilot", "waitfor collectBtn 300\ntap menuBtn\nwaitfor forfeitBtn\ntap forfeitBtn\nwait 2\nend\n", "forfeit");
    ASSERT_EQ(forfeited.status, 0) << forfeited.output;
    const RunResult after = Race("", "profile\nend\n", "forfeit");
    EXPECT_FALSE(Has(after, "pendingResult")) << after.events;
    EXPECT_TRUE(Has(after, R"("event":"profile","level":0,"diamond":0)")) << after.events;
}

// The simulated network closes the doubling video before its reward: the
// panel hears of it at once and Collect works again.
TEST_F(PanelScript, ADoublingVideoClosedBeforeItsRewardLeavesCollectWorking) {
    const RunResult r = Race("--level 0 --autopilot --ads simulated:fill=1,reward=0,length=2",
                             "waitfor collectBtn 300\ntap doubleRewardBtn\nwait 4\nwaitfor collectBtn 5\n"
                             "tap collectBtn\nwait 2\nprofile\nend\n");
    ASSERT_EQ(r.status, 0) << r.output << r.events;
    EXPECT_TRUE(Has(r, R"("event":"toast","text":"Watch the whole video to get the reward.")")) << r.events;
    EXPECT_TRUE(Has(r, R"("event":"profile","level":1,)")) << r.events;
}

TEST_F(PanelScript, FailurePanelRevivesTheWreckedCar) {
    // Level 3 at seed 1 ends in a wreck under the autopilot.
    const RunResult r = Race("--level 3 --autopilot",
                       "waitfor FailedPanel/Content/ReviveDial/continueBtn 300\ntap continueBtn\nwait 1\ndump\nend\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Has(r, R"("event":"panel","name":"FailedPanel","shown":false)")) << r.events;
    EXPECT_TRUE(Has(r, R"("event":"revive")")) << r.events;
    EXPECT_TRUE(Has(r, R"("scrapped":false)")) << r.events;
}

TEST_F(PanelScript, PausePanelStopsTheRaceAndContinueGoesOn) {
    const RunResult r = Race("--level 3 --autopilot",  // on Track1
                       "wait 3\ntap pauseBtn\nwait 1\ndump\nwait 2\ndump\nkey Escape\nwait 1\ndump\n"
                       "tap pauseBtn\nwaitfor PausePanel/Content/restartBtn\ntap restartBtn\nwait 0.5\nend\n");
    ASSERT_EQ(r.status, 0) << r.output;
    // The two dumps while paused show the car standing still; the third has moved on.
    std::istringstream lines(r.events);
    std::vector<std::string> states;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(R"("event":"state")") != std::string::npos) states.push_back(line.substr(line.find("\"z\":")));
    }
    ASSERT_EQ(states.size(), 3u) << r.events;
    EXPECT_EQ(states[0], states[1]);
    EXPECT_NE(states[1], states[2]);
    EXPECT_TRUE(Has(r, R"("event":"panel","name":"PausePanel","shown":false)")) << r.events;
    EXPECT_NE(r.events.rfind(R"("event":"scene","name":"Track1")"), r.events.find(R"("event":"scene","name":"Track1")"))
        << "the restart loaded the race again";
}

TEST_F(PanelScript, ScriptErrorsNameTheLineAndEndWithStatusThree) {
    const struct {
        const char* script;
        const char* reason;
    } cases[] = {
        {"wait 1\ntap collectBtn\n", R"("event":"scriptError","line":2,"reason":"no visible, interactable element \"collectBtn\" to tap"})"},
        {"waitfor collectBtn 2\n", R"("event":"scriptError","line":1,"reason":"\"collectBtn\" was not visible and interactable within 2 s")"},
        {"read nothingHere\n", R"("event":"scriptError","line":1)"},
    };
    for (const auto& c : cases) {
        const RunResult r = Race("--level 1", c.script);
        EXPECT_EQ(r.status, 3) << c.script << r.output;
        EXPECT_TRUE(Has(r, c.reason)) << c.reason << "\n" << r.events;
    }
}

TEST_F(PanelScript, RecordedRunReplaysToTheSameEvents) {
    const fs::path recording = dir / "recording.txt";
    const RunResult played = Race("--level 1 --record " + recording.string(),
                                  "wait 3\npress\nwait 2\nrelease\nwait 1\nkey Escape\nwait 0.5\nkey Back\nwait 2\n"
                                  "tap pauseBtn\nwaitfor continueBtn\ntap continueBtn\nwait 3\npress\nwait 1.5\n"
                                  "release\nfocus lost\nwait 1\nfocus gained\nwait 0.5\ntap continueBtn\nwait 20\nend\n",
                                  "played");
    ASSERT_EQ(played.status, 0) << played.output;
    std::ifstream in(recording);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\ntap HUD/HudColumn/TopRow/pauseBtn\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\nkey Escape\n"), std::string::npos) << text.str();
    const RunResult replayed = Play("--level 1", recording, "replayed");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_GT(std::count(played.events.begin(), played.events.end(), '\n'), 10);
    EXPECT_EQ(replayed.events, played.events);
}

// Swipes over the garage display and text typed into the nickname field
// are recorded too: the replay browses and renames as the run did.
TEST_F(PanelScript, RecordedGarageRunReplaysItsSwipesAndTypedText) {
    const fs::path recording = dir / "recording.txt";
    const RunResult played = Race("--scene MainMenu --record " + recording.string(),
                                  "wait 0.5\ntap loginBtn\nwaitfor closeBtn\ntap closeBtn\nwait 0.5\nswipe 150\nwait 0.8\n"
                                  "swipe -150\nwait 0.3\ntap settingBtn\nwaitfor SettingPanel\ntap nameSettingBtn\n"
                                  "waitfor NicknamePanel\ntap nicknameTxt\nwait 0.1\ntype \"  Ace \"\ntap OkBtn\nwait 0.3\nend\n",
                                  "played");
    ASSERT_EQ(played.status, 0) << played.output;
    std::ifstream in(recording);
    std::ostringstream text;
    text << in.rdbuf();
    for (const char* line : {"\nswipe 150\n", "\nswipe -150\n", "\ntype \"  Ace \"\ntap "}) {
        EXPECT_NE(text.str().find(line), std::string::npos) << line << "\n" << text.str();
    }
    EXPECT_EQ(text.str().find("SwipeArea"), std::string::npos) << "a swipe recorded as a tap\n" << text.str();
    EXPECT_NE(text.str().find("--scene MainMenu"), std::string::npos) << "the replay command names the first scene";
    const RunResult replayed = Play("--scene MainMenu", recording, "replayed");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(replayed.events, played.events);
}

// The events file reads in the order of the script's steps, whatever the
// frame they share; a failed step keeps the lines of the steps before it;
// a tap right after its waitfor acts, even on a screen's first frame; and a
// script that never reaches `end` fails at the run's time limit.
// A shot that writes no picture fails its run (a window run, offscreen).
TEST_F(PanelScript, AScreenshotThatCannotBeWrittenFailsTheScript) {
    KESTROVA_SKIP_GL_UNDER_EMULATION();
    const fs::path script = dir / "shots.txt";
    std::ofstream(script) << "wait 0.2\nshot " << (dir / "no-such-folder" / "a.png").string() << "\nend\n";
    const auto run = test_support::RunCommand(std::string("KESTROVA_QUIET=1 ") + KESTROVA_BINARY +
                                              " --scene ShowRoom --profile " + (dir / "profile").string() +
                                              " --script " + script.string() + " 2>&1");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("script line 2: the screenshot"), std::string::npos) << run.output;
}

TEST_F(PanelScript, ScriptLinesFollowTheStepsAndEveryFailureIsReported) {
    const struct {
        const char* args;
        const char* script;
        int status;
        std::vector<std::string> inOrder;  // parts of the events file, in this order
    } cases[] = {
        {"--scene Main", "waitfor closeBtn\nread DiamondTxt\nprofile\ntap closeBtn\nend\n", 0,
         {R"("event":"text","name":"DiamondTxt")", R"("event":"profile")", R"("event":"tap")"}},
        {"--level 1", "wait 1\ndump\ntap pauseBtn\nwait 0.5\nend\n", 0,
         {R"("event":"state")", R"("event":"tap","name":"HUD/HudColumn/TopRow/pauseBtn")", R"("name":"PausePanel","shown":true)"}},
        {"--scene Main", "profile\ntap noSuchButton\n", 3,
         {R"("event":"profile")", R"("event":"scriptError","line":2)"}},
        {"--scene Main", "profile\nwaitfor noSuchButton 0\n", 3,
         {R"("event":"profile")", R"("event":"scriptError","line":2)"}},
        {"--scene MainMenu", "waitfor loginBtn\ntap loginBtn\nwaitfor Main 2\nend\n", 0,
         {R"("event":"tap","name":"StartCanvas/loginBtn")", R"("event":"scene","name":"Main")"}},
        {"--scene Empty", "wait 1\nprofile\n", 3,
         {R"("event":"profile")", R"("event":"scriptError","line":2,"reason":"the run reached its limit of 600 s)"}},
        {"--scene Empty --seconds 5", "wait 1\nprofile\n", 0, {R"("event":"profile")"}},
        {"--scene Empty --seconds 5", "wait 10\nprofile\nend\n", 3, {R"("event":"scriptError","line":2)"}},
    };
    for (const auto& c : cases) {
        const RunResult r = Race(c.args, c.script);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << c.script << r.output;
        std::size_t at = 0;
        for (const std::string& part : c.inOrder) {
            const std::size_t found = r.events.find(part, at);
            EXPECT_NE(found, std::string::npos) << part << " (in this order) in\n" << c.script << "\n" << r.events;
            if (found == std::string::npos) break;
            at = found + part.size();
        }
    }
}
