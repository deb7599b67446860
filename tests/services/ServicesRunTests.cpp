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

#include "support/CommandRun.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status = -1;
    std::string output;
    std::string events;
};

RunResult Kestrova(const std::string& args) {
    const fs::path dir = fs::temp_directory_path() /
                         (std::string("kestrova_services_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl";
    fs::remove(events);
    const std::string command = std::string("KESTROVA_QUIET=1 ") + KESTROVA_BINARY + " --headless --profile " +
                                dir.string() + " --events " + events.string() + " " + args + " 2>&1";
    const auto result = test_support::RunCommand(command);
    RunResult run{result.status, result.output, test_support::ReadWholeFile(events)};
    return run;
}

std::vector<std::string> Lines(const std::string& text, const std::string& needle) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(needle) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(ServicesRunTest, ANetworkThatNeverFillsBacksOffInTheEventsFile) {
    const RunResult run = Kestrova("--scene MainMenu --ads none --seconds 120");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto rewarded = Lines(run.events, R"("event":"adLoad","kind":"rewarded")");
    ASSERT_EQ(rewarded.size(), 6u) << run.events;
    const char* waits[] = {"2", "4", "8", "16", "32", "64"};
    for (std::size_t i = 0; i < rewarded.size(); ++i) {
        EXPECT_NE(rewarded[i].find(std::string(R"("result":2,"retryIn":)") + waits[i] + "}"), std::string::npos)
            << rewarded[i];
    }
}

TEST(ServicesRunTest, TheSimulatedNetworkRepeatsItselfForASeed) {
    const std::string args = "--scene ServicesDemo --ads simulated:fill=0.5 --seed 4 --seconds 60";
    const RunResult first = Kestrova(args);
    const RunResult second = Kestrova(args);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.events, second.events);
    EXPECT_FALSE(Lines(first.events, R"("event":"track","name":"videoReward")").empty());
    EXPECT_FALSE(Lines(first.events, R"("retryIn")").empty());
    EXPECT_FALSE(Lines(first.events, R"("event":"ad","kind":"interstitial")").empty());
}

TEST(ServicesRunTest, BadServiceOptionsPrintTheUsageAndExitTwo) {
    for (const char* args : {"--ads sometimes", "--ads simulated:fill=-1", "--login perhaps", "--ads"}) {
        const RunResult run = Kestrova(std::string("--frames 1 ") + args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage:"), std::string::npos) << args;
    }
}
