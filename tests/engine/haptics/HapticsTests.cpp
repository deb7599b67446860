/*
 * Checks that each haptic request raises one process-wide count and, while an event log is open,
 * adds one JSON line to its file, so the count is reset first and the log is closed before the
 * file is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/haptics/Haptics.h"

using namespace engine;

namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(HapticsTest, EveryRequestIsCountedAndWrittenAsAnEvent) {
    // The process id in the name keeps test runs going on at the same time from sharing one file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kestrova_haptics_" + std::to_string(::getpid()) + ".jsonl"))
            .string();
    Haptics::ResetCount();
    Haptics::Vibrate();  // no events file yet: counted only
    ASSERT_TRUE(EventLog::Open(path, nullptr));
    {
        Engine engine;
        engine.RunFrames(3);
        for (int i = 0; i < 5; ++i) Haptics::Vibrate();  // a burst within one frame counts five times
    }
    EventLog::Close();
    // One request before the log opened plus five in the burst make 6; the file gets only the
    // five.
    EXPECT_EQ(Haptics::Count(), 6);

    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("\"event\":\"vibrate\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"frame\":3"), std::string::npos) << line;
    }
    std::filesystem::remove(path);

    Haptics::ResetCount();
    EXPECT_EQ(Haptics::Count(), 0);
}
