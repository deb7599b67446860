// The headless demo scene: the autopilot overtakes the parked cars without
// touching them, and the events file shows its lane changes and a position
// line per second.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/scenes/DriveTestScene.h"
#include "engine/core/EventLog.h"
#include "engine/core/SceneManager.h"
#include "vehicles/CarWorld.h"

TEST(DriveTestScene, OvertakesTheParkedCarsAndLogsLanesAndPositions) {
    const std::string path = (std::filesystem::temp_directory_path() / "kestrova_drivetest_events.jsonl").string();
    std::string error;
    ASSERT_TRUE(engine::EventLog::Open(path, &error)) << error;
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
    {
        engine::Engine engine;
        RegisterDriveTestScene();
        engine.Scenes().LoadNow("DriveTest");
        auto* player = engine::GameObject::FindObjectOfType<CarPlayer>();
        ASSERT_NE(player, nullptr);
        engine.RunSeconds(36.0f);
        EXPECT_FLOAT_EQ(player->Health(), Car::FULL_HEALTH);
        EXPECT_GT(player->Position().z, 900.0f);  // past four of the parked cars
        EXPECT_TRUE(std::abs(player->Position().x) < 2.6f);
    }
    engine::EventLog::Close();
    std::ifstream in(path);
    std::vector<std::string> cars, changes;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"event\":\"car\"") != std::string::npos) cars.push_back(line);
        if (line.find("\"event\":\"laneChange\"") != std::string::npos) changes.push_back(line);
    }
    EXPECT_GE(cars.size(), 35u);
    EXPECT_NE(cars.front().find("\"lane\":"), std::string::npos);
    EXPECT_GE(changes.size(), 8u);  // out and back for each car passed
    std::filesystem::remove(path);
}
