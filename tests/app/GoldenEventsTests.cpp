// Guards the whole race simulation: headless races at seed 1 must write the
// events files recorded under tests/app/golden/, byte for byte. A difference
// is either a bug or a deliberate change of the game's behaviour or of its
// floating-point results; after a deliberate one, re-record them with
//   make golden
// (KESTROVA_RECORD_GOLDEN=1 build/tests/test_app --gtest_filter='*GoldenEvents*')
// and commit the new files with the change that explains them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct GoldenRace {
    const char* name;    // golden file stem
    const char* args;    // besides --headless, --seed, --profile and --events
    const char* script;  // script file under golden/, or empty
};

const GoldenRace GOLDEN_RACES[] = {
    {"level0-autopilot", "--level 0 --autopilot", ""},  // the tutorial, a general level
    {"level7-autopilot", "--level 7 --autopilot", ""},  // the first chase level
    {"level5-autopilot", "--level 5 --autopilot", ""},  // a bonus level
    {"level0-press", "--level 0", "level0-press.txt"},  // by hand: swings, a scrapped car, a revive
};

void PrintTo(const GoldenRace& race, std::ostream* os) { *os << race.name; }

const fs::path GOLDEN_DIR = fs::path(KESTROVA_TESTS_DIR) / "app" / "golden";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two events files differ, for the failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        const bool moreE = static_cast<bool>(std::getline(e, le));
        const bool moreA = static_cast<bool>(std::getline(a, la));
        if (!moreE && !moreA) return "no line differs (line endings?)";
        if (le != la || moreE != moreA) {
            return "line " + std::to_string(line) + "\n  golden: " + (moreE ? le : "<end>") +
                   "\n  now:    " + (moreA ? la : "<end>");
        }
    }
}

class GoldenEvents : public ::testing::TestWithParam<GoldenRace> {};

}  // namespace

TEST_P(GoldenEvents, RaceWritesTheRecordedEventsFile) {
    const GoldenRace& race = GetParam();
    // Named after the process too: other checkouts' suites may run the same race at the same time.
    const fs::path dir =
        fs::path(::testing::TempDir()) / (std::string("kestrova_golden_") + race.name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl";
    std::string command = std::string("KESTROVA_QUIET=1 ") + KESTROVA_BINARY + " --headless --seed 1 " + race.args +
                          " --profile " + (dir / "profile").string() + " --events " + events.string();
    if (*race.script) command += " --script " + (GOLDEN_DIR / race.script).string();
    const int raw = std::system((command + " > /dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;

    const std::string actual = ReadAll(events);
    fs::remove_all(dir);
    const fs::path golden = GOLDEN_DIR / (std::string(race.name) + ".jsonl");
    if (const char* record = std::getenv("KESTROVA_RECORD_GOLDEN"); record && *record == '1') {
        std::ofstream(golden, std::ios::binary) << actual;
        GTEST_SKIP() << "recorded " << golden.string();
    }
    ASSERT_TRUE(fs::exists(golden)) << golden.string() << " is missing; record it with make golden";
    const std::string expected = ReadAll(golden);
    EXPECT_TRUE(actual == expected) << race.name << " differs from its golden file at "
                                    << FirstDifference(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Races, GoldenEvents, ::testing::ValuesIn(GOLDEN_RACES),
                         [](const ::testing::TestParamInfo<GoldenRace>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });
