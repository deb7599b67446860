// Start-up: the whole run from process start to the first race frame of
// level 39 (the executable, headless, with the profile a first run made, as
// at a player's usual start; the first start adds the profile store's disk
// syncs, which say more about the disk than the game), and the
// two loads it used to spend most of its time in: the road model parsed from
// its OBJ text or read from the build's model cache, and an icon painted
// (a window start paints the HUD's; a headless one paints none).
// Instructions: tools/measure-startup. KESTROVA_STARTUP_EXE=OTHER_EXE times
// another build's executable instead, for a before-and-after.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Model.h"
#include "engine/render/ModelCache.h"
#include "ui/theme/IconPainter.h"

extern char** environ;

namespace {

int RunQuietly(std::vector<std::string> args) {  // a copy: posix_spawn wants char*
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

void BM_StartUpToFirstRaceFrame(benchmark::State& state) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "kestrova-bench-startup";
    const std::string level = std::to_string(state.range(0));
    const char* other = std::getenv("KESTROVA_STARTUP_EXE");
    const std::string exe = other && *other ? other : KESTROVA_BINARY;
    const std::vector<std::string> args = {exe, "--headless", "--level", level, "--frames", "1", "--profile",
                                           profile.string()};
    std::filesystem::remove_all(profile);
    if (RunQuietly(args) != 0) state.SkipWithError("the executable failed");
    for (auto _ : state) {
        if (RunQuietly(args) != 0) {
            state.SkipWithError("the executable failed");
            break;
        }
    }
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_StartUpToFirstRaceFrame)->Arg(39)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

const std::string& RoadText() {
    static const std::string text = engine::Resources::ReadText("models/road_day.obj").value_or("");
    return text;
}

void BM_RoadModelFromObj(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(engine::ParseObjModel(RoadText(), "road_day.obj", &error));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * RoadText().size()));
}
BENCHMARK(BM_RoadModelFromObj)->Unit(benchmark::kMillisecond);

void BM_RoadModelFromCache(benchmark::State& state) {
    std::string error;
    const auto parsed = engine::ParseObjModel(RoadText(), "road_day.obj", &error);
    const std::string cache = parsed ? engine::ModelCache::Encode(*parsed, RoadText()) : std::string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ModelCache::Decode(cache, RoadText(), "road_day.obj", &error));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * RoadText().size()));
}
BENCHMARK(BM_RoadModelFromCache)->Unit(benchmark::kMillisecond);

void BM_PaintIcon(benchmark::State& state) {
    const auto kind = static_cast<IconKind>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(IconPainter::Paint(kind));
}
BENCHMARK(BM_PaintIcon)->Arg(static_cast<int>(IconKind::Diamond))->Arg(static_cast<int>(IconKind::Pause))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
