#pragma once
// The executable's options. Parse never exits: it reports an error text, and
// the caller prints the usage and exits with status 2.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/ServiceOptions.h"

struct LaunchOptions {
    // Longest --seconds and --at: a day of game time.
    static constexpr float MAX_RUN_SECONDS = 86400.0f;

    bool help = false;
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::string profile;  // empty: the default profile folder
    std::optional<float> seconds;
    std::optional<int> frames;
    std::string scene;
    std::string screenshot;
    std::optional<float> screenshotAt;
    std::string events;
    bool checkContent = false;
    bool levelKinds = false;  // print the level kinds as JSON and exit
    std::string makePictures;  // folder for the car and level pictures
    std::optional<std::pair<int, int>> size;  // window width and height in pixels
    std::optional<int> level;  // stored as the current level before the race
    bool autopilot = false;
    bool fps = false;
    bool bot = false;  // the skilled test driver holds the pointer
    bool paced = false;  // a window's script keeps the clock's pace
    std::string script;
    std::string record;       // the run's input written as a script
    ServiceOptions services;  // --ads, --login

    // A race of the current level is wanted (rather than a named scene).
    bool WantsRace() const { return level.has_value() || autopilot || bot || !script.empty(); }
    // The files a run writes, by option; none may be a file of the profile store.
    std::vector<std::pair<const char*, std::string>> OutputFiles() const {
        return {{"--events", events}, {"--screenshot", screenshot}, {"--record", record}};
    }
};

class CommandLine {
public:
    // Fills `options`; false with `error` set on an unknown option or a bad value.
    static bool Parse(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);
    static std::string Usage();
};
