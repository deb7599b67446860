// The executable's device path, headless: load results, back-off and determinism.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PolicyServer.h"
#include "support/CommandRun.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status = -1;
    std::string output;
    std::string events;
};

// Runs the executable once in a folder named after the current test. Two runs in one test
// therefore use the same paths, and the second deletes the files of the first, which is why the
// events are read into the result before returning. `environment` is put in front of the command
// as NAME=value, so the shell sets it for that run alone.
RunResult Kestrova(const std::string& args, const std::string& environment = "") {
    const fs::path dir = fs::temp_directory_path() /
                         (std::string("kestrova_services_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);  // every run starts from a fresh profile
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl";
    fs::remove(events);
    const std::string command = environment + " KESTROVA_QUIET=1 " + KESTROVA_BINARY + " --headless --profile " +
                                dir.string() + " --events " + events.string() + " " + args + " 2>&1";
    const auto result = test_support::RunCommand(command);
    RunResult run{result.status, result.output, test_support::ReadWholeFile(events)};
    return run;
}

// Plain substring search, not JSON parsing: a needle has to match the key order and spacing in
// which the events are written.
std::vector<std::string> Lines(const std::string& text, const std::string& needle) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(needle) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

// The lines of the events file that are not the services' own.
std::string RaceLines(const std::string& text) {
    // An event that varies with the ads mode has to be listed here, or the race comparison between
    // modes fails on it.
    static const char* const SERVICE_EVENTS[] = {R"("event":"ad")", R"("event":"adLoad")", R"("event":"track")",
                                                 R"("event":"toast")", R"("event":"login")", R"("event":"policy")"};
    std::string race;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        bool service = false;
        for (const char* e : SERVICE_EVENTS) service = service || line.find(e) != std::string::npos;
        if (!service) race += line + "\n";
    }
    return race;
}

}  // namespace

TEST(ServicesRunTest, TheAdsModeLeavesTheRaceAtASeedAsItIs) {
    const std::string race = "--level 7 --seed 1 --autopilot";
    // The baseline is run without --ads, and each mode below is compared with it.
    const RunResult instant = Kestrova(race);
    ASSERT_EQ(instant.status, 0) << instant.output;
    // Without a finished race, two nearly empty files could be equal and prove nothing.
    ASSERT_FALSE(Lines(instant.events, R"("event":"gameOver")").empty()) << instant.events;
    for (const char* ads : {"none", "simulated", "nosdk"}) {
        const RunResult run = Kestrova(race + " --ads " + ads);
        ASSERT_EQ(run.status, 0) << run.output;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both whole event texts on a
        // failure.
        EXPECT_TRUE(RaceLines(run.events) == RaceLines(instant.events)) << "--ads " << ads << " changed the race";
    }
}

TEST(ServicesRunTest, TheStartScreensBackgroundRaceNeverVibrates) {
    const RunResult menu = Kestrova("--scene MainMenu --seconds 60");
    ASSERT_EQ(menu.status, 0) << menu.output;
    // Shows that the menu really ran, so the missing vibrate lines don't merely come from an empty
    // file.
    ASSERT_FALSE(Lines(menu.events, R"("event":"scene","name":"MainMenu")").empty()) << menu.events;
    EXPECT_TRUE(Lines(menu.events, R"("event":"vibrate")").empty()) << menu.events;
}

TEST(ServicesRunTest, AHeadlessLoginThroughThePolicyRepeatsItselfAndSaysWhatThePolicyAnswered) {
    // One server answers both runs, so they are given the same address. Its reply comes in real
    // time while headless frames race ahead, and the equal event files at the end show that this
    // timing leaves no trace.
    PolicyServer server(200, R"({"data":"false"})", 150);  // later than many headless frames
    const fs::path script = fs::temp_directory_path() / "kestrova_services_policy_login.txt";
    std::ofstream(script) << "wait 0.5\ntap loginBtn\nwait 3\nend\n";
    const std::string args = "--scene MainMenu --ads simulated --login refused --script " + script.string();
    const std::string environment = "KESTROVA_POLICY_URL=" + server.Url();
    const RunResult first = Kestrova(args, environment);
    const RunResult second = Kestrova(args, environment);
    ASSERT_EQ(first.status, 0) << first.output;
    const auto policy = Lines(first.events, R"("event":"policy")");
    // Exactly one policy event, and an ASSERT because the next check indexes the first element.
    ASSERT_EQ(policy.size(), 1u) << first.events;
    // The served "data":"false" is expected to come out as "stay":true.
    EXPECT_NE(policy[0].find(R"("status":"Success","http":200,"stay":true)"), std::string::npos) << policy[0];
    EXPECT_EQ(first.events, second.events);
    fs::remove(script);
}

TEST(ServicesRunTest, ANetworkThatNeverFillsBacksOffInTheEventsFile) {
    const RunResult run = Kestrova("--scene MainMenu --ads none --seconds 120");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto rewarded = Lines(run.events, R"("event":"adLoad","kind":"rewarded")");
    // The sixth failure comes after waits of 2 + 4 + 8 + 16 + 32 = 62 seconds. The seventh would
    // need 64 more, at 126, which is past the 120 seconds of the run.
    ASSERT_EQ(rewarded.size(), 6u) << run.events;
    const char* waits[] = {"2", "4", "8", "16", "32", "64"};
    for (std::size_t i = 0; i < rewarded.size(); ++i) {
        // The closing brace ends the number, so a wait of 2 can't be matched by one of 20.
        EXPECT_NE(rewarded[i].find(std::string(R"("result":2,"retryIn":)") + waits[i] + "}"), std::string::npos)
            << rewarded[i];
    }
}

TEST(ServicesRunTest, TheSimulatedNetworkRepeatsItselfForASeed) {
    // A fill of one half lets the same run contain both loads that succeed and loads that have to
    // be retried.
    const std::string args = "--scene ServicesDemo --ads simulated:fill=0.5 --seed 4 --seconds 60";
    const RunResult first = Kestrova(args);
    const RunResult second = Kestrova(args);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.events, second.events);
    // These three make sure that a reward, a retry and an interstitial all occurred, so the
    // equality above covers each of those paths.
    EXPECT_FALSE(Lines(first.events, R"("event":"track","name":"videoReward")").empty());
    EXPECT_FALSE(Lines(first.events, R"("retryIn")").empty());
    EXPECT_FALSE(Lines(first.events, R"("event":"ad","kind":"interstitial")").empty());
}

TEST(ServicesRunTest, BadServiceOptionsPrintTheUsageAndExitTwo) {
    // The last case gives --ads with no value after it.
    for (const char* args : {"--ads sometimes", "--ads simulated:fill=-1", "--login perhaps", "--ads"}) {
        // A single frame keeps the run short should a bad option be accepted after all.
        const RunResult run = Kestrova(std::string("--frames 1 ") + args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage:"), std::string::npos) << args;
    }
}
