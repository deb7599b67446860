// Runs the built executable as a user would and checks exit statuses, files
// and messages.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <string>

#include "support/CommandRun.h"
#include "support/GlUnderEmulation.h"

namespace fs = std::filesystem;

namespace {

// Carries one finished run from RunKestrova to the checks. Tests compare the status first and then
// search the merged text. Most also stream that text into the failure message, because the files
// of the run are gone once the test ends.
struct RunResult {
    // Differs from 0, 1 and 2, the statuses the tests expect, so a result that was never filled in
    // cannot pass for a real exit.
    int status = -1;
    std::string output;  // stdout and stderr
};

// `environment`: extra NAME=VALUE settings for the run.
RunResult RunKestrova(const std::string& args, const std::string& environment = "") {
    // The parts form one shell line. The settings must stand ahead of the binary, where the shell
    // reads them as variables for this one command. Arguments are not quoted, so callers pass
    // words and paths without spaces. Joining stderr to stdout lets one search cover error
    // messages as well as normal output.
    const auto run = test_support::RunCommand("KESTROVA_QUIET=1 " + environment + " " + KESTROVA_BINARY + " " + args +
                                              " 2>&1");
    return RunResult{run.status, run.output};
}

std::string ReadAll(const fs::path& path) { return test_support::ReadWholeFile(path); }

// Each test works in a folder of its own, named after the test and the
// process: suites of other checkouts may run the same tests at the same time.
struct ExecutableTest : ::testing::Test {
    // The test name separates tests within one process and the process id separates processes.
    // UnknownSceneExitsTwo in process 4711 gets kestrova_exe_UnknownSceneExitsTwo_4711. GoogleTest
    // builds the fixture anew for each test, so the current test is known when this initialiser
    // runs.
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("kestrova_exe_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "_" + std::to_string(getpid()));
    void SetUp() override {
        // A killed run leaves its folder behind and process ids are reused, so old files could
        // otherwise leak into this test. Removing a folder that does not exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs after a failed assertion too, so nothing is left on disk to inspect.
    void TearDown() override { fs::remove_all(dir); }
    // Gives the option together with its value, ready to append to the arguments. Runs within one
    // test that use it share one store; tests that need separate stores write their own --profile.
    std::string Profile() const { return "--profile " + (dir / "profile").string(); }
};

}  // namespace

// Three kinds of bad command line share status 2: an option nobody knows, one whose value is
// missing, and one whose value is not a number.
TEST_F(ExecutableTest, UnknownOptionPrintsUsageAndExitsTwo) {
    const RunResult r = RunKestrova("--bogus");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("unknown option: --bogus"), std::string::npos);
    EXPECT_NE(r.output.find("usage: kestrova"), std::string::npos);
    EXPECT_EQ(RunKestrova("--frames").status, 2) << "a missing value";
    EXPECT_EQ(RunKestrova("--frames ten").status, 2) << "a bad value";
}

TEST_F(ExecutableTest, HeadlessRunWritesSceneEventsAndIsRepeatable) {
    const fs::path events = dir / "events.jsonl";
    const RunResult r = RunKestrova("--headless --frames 60 --events " + events.string() + " " + Profile());
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string first = ReadAll(events);
    // Compares the whole file, so 60 frames without a level or scene may log nothing beyond this
    // one line; a new start-up event has to be added here.
    EXPECT_EQ(first, "{\"t\":0,\"frame\":0,\"event\":\"scene\",\"name\":\"Empty\"}\n");
    // The second run reuses both the events path and the profile. Equal content therefore also
    // shows that the file is replaced rather than appended to, and that the store left by the
    // first run does not change the events.
    ASSERT_EQ(RunKestrova("--headless --frames 60 --events " + events.string() + " " + Profile()).status, 0);
    EXPECT_EQ(ReadAll(events), first);
}

// A headless race needs no window, sound device or network: SDL, OpenAL and
// libcurl, opened on their first call, are never loaded (with them a start-up
// costs twice as much).
TEST_F(ExecutableTest, AHeadlessRaceLoadsNoWindowSoundOrHttpLibrary) {
#ifndef KESTROVA_OPEN_ON_FIRST_USE
    // With the libraries linked in, the loader brings them in at start-up, before any first call,
    // and the absence checks below could not hold.
    GTEST_SKIP() << "this build links SDL, OpenAL and libcurl";
#endif
    // LD_DEBUG=files makes the dynamic loader report the files it handles on stderr, which
    // RunKestrova merges into the output searched below.
    const RunResult r = RunKestrova("--headless --level 39 --frames 1 " + Profile(), "LD_DEBUG=files");
    EXPECT_EQ(r.status, 0) << r.output;
    // Proves the report is there at all. Without it, the three absence checks would also pass on
    // empty output.
    ASSERT_NE(r.output.find("file=libc.so.6"), std::string::npos) << "the loader lists what it loads";
    EXPECT_EQ(r.output.find("libSDL2"), std::string::npos);
    EXPECT_EQ(r.output.find("libcurl"), std::string::npos);
    EXPECT_EQ(r.output.find("libopenal"), std::string::npos);
}

TEST_F(ExecutableTest, UnusableProfileFolderIsNamedAndNothingIsDeleted) {
    // A path below a regular file cannot become a folder, whatever rights the user has. A folder
    // with its permissions removed would not stop a run as root.
    const fs::path file = dir / "not-a-folder";
    std::ofstream(file) << "keep me";
    const RunResult r = RunKestrova("--headless --frames 1 --profile " + (file / "sub").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find((file / "sub").string()), std::string::npos) << r.output;
    EXPECT_EQ(ReadAll(file), "keep me");
}

TEST_F(ExecutableTest, CorruptStoreIsMovedAsideAndTheGameGoesOn) {
    const fs::path profile = dir / "profile";
    fs::create_directories(profile);
    const std::string garbage(3000, '\x5a');
    std::ofstream(profile / "profile.db", std::ios::binary) << garbage;
    const RunResult r = RunKestrova("--headless --frames 5 " + Profile());
    EXPECT_EQ(r.status, 0) << r.output;
    // Byte equality shows the damaged store was kept as it was, not deleted or repaired in place;
    // the next check wants a store under the usual name again.
    EXPECT_EQ(ReadAll(profile / "profile.db.corrupt-1"), garbage);
    EXPECT_TRUE(fs::exists(profile / "profile.db"));
}

TEST_F(ExecutableTest, UnknownSceneExitsTwo) {
    const RunResult r = RunKestrova("--headless --frames 1 --scene NoSuchScene " + Profile());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos);
}

TEST_F(ExecutableTest, ScreenshotRunWritesAPngWithoutADisplay) {
    KESTROVA_SKIP_GL_UNDER_EMULATION();
    const fs::path png = dir / "shot.png";
    const RunResult r = RunKestrova("--scene ShowRoom --screenshot " + png.string() + " --at 0.2 " + Profile());
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string bytes = ReadAll(png);
    // The PNG signature is eight bytes with the letters at positions 1 to 3. Stopping here on a
    // short file also keeps substr from throwing on an empty one.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST_F(ExecutableTest, WindowWithoutADisplayExitsOneWithAHint) {
    // Without --headless, --scene or --screenshot the run has to open a window, so its result
    // depends on the display. A DISPLAY that is set but empty counts as none.
    const RunResult r = RunKestrova("--frames 1 " + Profile());
    // Under a display (a developer's desktop, xvfb-run) the window opens and the run ends normally.
    if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) {
        EXPECT_EQ(r.status, 0) << r.output;
    } else {
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    }
}

TEST_F(ExecutableTest, ShippedContentPassesTheContentCheck) {
    const RunResult r = RunKestrova("--check-content");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("content ok"), std::string::npos) << r.output;
}

TEST_F(ExecutableTest, AutopilotRaceOfEachLevelTypeReachesItsEnd) {
    // Levels 1, 7 and 5 of the shipped table are a general, a chase and a bonus race.
    for (int level : {1, 7, 5}) {
        // Own events file and own profile per level, so progress stored by one race cannot alter
        // the next.
        const fs::path events = dir / ("race" + std::to_string(level) + ".jsonl");
        const RunResult r =
            RunKestrova("--headless --seed 3 --level " + std::to_string(level) + " --autopilot --events " +
                        events.string() + " --profile " + (dir / ("p" + std::to_string(level))).string());
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string text = ReadAll(events);
        EXPECT_NE(text.find("\"event\":\"scene\",\"name\":\"Track"), std::string::npos) << level;
        EXPECT_NE(text.find("\"event\":\"gameOver\""), std::string::npos) << "level " << level;
        // Winning is not required here, only that the race is decided. The bot test further down
        // insists on success.
        const bool ended = text.find("\"event\":\"success\"") != std::string::npos ||
                           text.find("\"event\":\"failure\"") != std::string::npos;
        EXPECT_TRUE(ended) << "level " << level;
    }
}

TEST_F(ExecutableTest, SameSeedLevelAndScriptGiveTheSameEventsFile) {
    const fs::path script = dir / "script.txt";
    // The button is held from 2 to 3.5 seconds and from 6.5 to 7.5, with dumps at about 3.5 and
    // 9.5, so the comparison covers driving with and without input.
    std::ofstream(script) << "wait 2\npress\nwait 1.5\nrelease\ndump\nwait 3\npress\nwait 1\nrelease\nwait 2\ndump\nend\n";
    auto run = [&](const std::string& name) {
        const fs::path events = dir / name;
        // The first run leaves a store behind; starting the second with it would add an input
        // besides seed, level and script.
        fs::remove_all(dir / "profile");
        const RunResult r = RunKestrova("--headless --seed 11 --level 3 --script " + script.string() + " --events " +
                                        events.string() + " " + Profile());
        EXPECT_EQ(r.status, 0) << r.output;
        return ReadAll(events);
    };
    const std::string first = run("a.jsonl");
    // Guards the comparison below: two files without any race state could match and prove nothing.
    EXPECT_NE(first.find("\"event\":\"state\""), std::string::npos);
    EXPECT_EQ(first, run("b.jsonl"));
}

TEST_F(ExecutableTest, BadScriptLineIsReportedWithItsNumber) {
    const fs::path script = dir / "bad.txt";
    // The two valid lines come first, so the reported number shows that lines are counted from 1
    // and that the faulty one is named.
    std::ofstream(script) << "wait 1\npress\nhonk\n";
    const RunResult r = RunKestrova("--headless --level 1 --script " + script.string() + " " + Profile());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("line 3"), std::string::npos) << r.output;
    // On Linux a folder can be opened for reading and fails only when read, so it needs a message
    // of its own.
    const RunResult folder = RunKestrova("--headless --level 1 --script " + dir.string() + " " + Profile());
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.output.find("it is a folder"), std::string::npos) << folder.output;
}

TEST_F(ExecutableTest, RunsThatCannotWorkAreRefusedWithExitTwo) {
    // The numbers cover values that parse but cannot be used: inf and nan are valid floating-point
    // text, and 35791395 times 60 is 2147483700, just above the largest 32-bit signed integer,
    // 2147483647. The store cases aim an output at the store, at its -wal companion, and at the
    // store again through a detour by way of x.
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--headless --seconds inf", "bad value for --seconds"},
        {"--headless --seconds 1e8", "bad value for --seconds"},
        {"--headless --seconds 35791395", "bad value for --seconds"},
        {"--scene ShowRoom --screenshot " + (dir / "a.png").string() + " --at 1e20", "bad value for --at"},
        {"--scene ShowRoom --screenshot " + (dir / "a.png").string() + " --at nan", "bad value for --at"},
        {"--headless --screenshot " + (dir / "a.png").string(), "cannot run --headless"},
        {"--scene Main --paced", "--paced plays a --script"},
        {"--headless --frames 1 --events " + (dir / "profile" / "profile.db").string(), "file of the profile store"},
        {"--headless --frames 1 --events " + (dir / "profile" / "profile.db-wal").string(), "file of the profile store"},
        {"--headless --frames 1 --events " + (dir / "profile" / "x" / ".." / "profile.db").string(), "file of the profile store"},
        {"--scene ShowRoom --screenshot " + (dir / "profile" / "profile.db").string(), "file of the profile store"},
    };
    // The folder x must exist, or the system could not resolve x/.. and that case would not reach
    // the store.
    fs::create_directories(dir / "profile" / "x");
    // Creates a real store first, so that an output wrongly let through would have something to
    // destroy.
    ASSERT_EQ(RunKestrova("--headless --frames 1 --level 2 " + Profile()).status, 0);
    const std::string store = ReadAll(dir / "profile" / "profile.db");
    for (const auto& c : cases) {
        // The profile is added to every case, since an output path can only be recognised as a
        // store file when the profile folder is known.
        const RunResult r = RunKestrova(c.args + " " + Profile());
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: kestrova"), std::string::npos) << c.args << "\n" << r.output;
    }
    // Checked once after the whole table: a single case that wrote to the store would show here.
    EXPECT_EQ(ReadAll(dir / "profile" / "profile.db"), store) << "the store was written over";
}

TEST_F(ExecutableTest, AFailedWriteIsAnErrorWithExitOne) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // /dev/full opens normally but refuses each write as if the disk were full, so the failure
    // appears only when data is written. Status 1 marks a run that failed, as against 2 for
    // arguments that were refused.
    const RunResult events = RunKestrova("--headless --frames 5 --events /dev/full " + Profile());
    EXPECT_EQ(events.status, 1) << events.output;
    EXPECT_NE(events.output.find("cannot write the events file /dev/full"), std::string::npos) << events.output;
    KESTROVA_SKIP_GL_UNDER_EMULATION();  // the rest takes a screenshot
    const RunResult shot = RunKestrova("--scene ShowRoom --screenshot /dev/full " + Profile());
    EXPECT_EQ(shot.status, 1) << shot.output;
    EXPECT_NE(shot.output.find("/dev/full"), std::string::npos) << shot.output;
}

TEST_F(ExecutableTest, BrokenContentFilesFailTheCheckAndARaceWithoutItsTrackExitsOne) {
    const fs::path content = dir / "content";
    // The damage is done to a copy, which the runs find through KESTROVA_CONTENT; the shipped
    // files stay intact for the other tests.
    fs::copy(KESTROVA_CONTENT_DIR, content, fs::copy_options::recursive);
    // Replaces the first match only. The assertion makes sure the text to be broken is still in
    // the file; otherwise an edit to the content would leave the copy whole and the later checks
    // would mislead. It leaves this lambda, not the test.
    const auto breakFile = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadAll(content / file);
        ASSERT_NE(text.find(from), std::string::npos) << file;
        text.replace(text.find(from), from.size(), to);
        std::ofstream(content / file, std::ios::binary) << text;
    };
    // The edits to the track and the car keep the JSON well formed, so only a check of the values
    // can catch them: a huge segment count and a negative mass. The model gets a face that refers
    // to vertex 99999.
    breakFile("tracks/track1.json", "\"count\": 52", "\"count\": 1000000");
    breakFile("cars/car01.json", "\"mass\": ", "\"mass\": -");
    breakFile("models/gem.obj", "o Gem", "f 1 2 99999");
    std::ofstream(content / "sounds/click.wav", std::ios::binary) << "RIFF\x04\0\0\0WAVE";
    // Keeps the beginning of the font and cuts off the rest, so the file still exists but is
    // incomplete.
    fs::resize_file(content / "fonts/DejaVuSans.ttf", 200);
    const std::string env = "KESTROVA_CONTENT=" + content.string();

    const RunResult check = RunKestrova("--check-content", env);
    EXPECT_EQ(check.status, 1) << check.output;
    // All five files must be named by the one run, so the check has to carry on after the first
    // broken file.
    for (const char* file : {"file tracks/track1.json: segments[0].count", "file cars/car01.json", "file models/gem.obj",
                             "file sounds/click.wav", "file fonts/DejaVuSans.ttf"}) {
        EXPECT_NE(check.output.find(file), std::string::npos) << file << "\n" << check.output;
    }

    // Level 0 races on the broken track; level 1 on a sound one, with the first car's template broken.
    for (const auto& [level, missing] : {std::pair{"0", "no race controller"}, std::pair{"1", "no player car"}}) {
        const RunResult race = RunKestrova("--headless --autopilot --level " + std::string(level) + " " + Profile(), env);
        EXPECT_EQ(race.status, 1) << race.output;
        EXPECT_NE(race.output.find(std::string("the race cannot be set up: ") + missing), std::string::npos) << race.output;
    }
}

// The skilled test driver wins a general level of the fourth traffic grade
// and the first chase level at a fixed seed (the balance report races them all).
TEST_F(ExecutableTest, BotWinsADenseGeneralLevelAndAChaseLevel) {
    for (int level : {12, 7}) {
        const fs::path events = dir / ("bot" + std::to_string(level) + ".jsonl");
        const RunResult r =
            RunKestrova("--headless --seed 1 --level " + std::to_string(level) + " --bot --events " + events.string() +
                        " --profile " + (dir / ("p" + std::to_string(level))).string());
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string text = ReadAll(events);
        // Both checks are needed: the race must log a success and must not log a failure as well.
        EXPECT_NE(text.find("\"event\":\"success\""), std::string::npos) << "level " << level;
        EXPECT_EQ(text.find("\"event\":\"failure\""), std::string::npos) << "level " << level;
    }
}

// The whole flow a player walks, driven by name: start screen, garage,
// windows, loading screen, race, result panel, garage again.
TEST_F(ExecutableTest, ScriptWalksFromTheStartScreenThroughTheGarageIntoARaceAndBack) {
    const fs::path events = dir / "flow.jsonl";
    const std::string script = std::string(KESTROVA_TESTS_DIR) + "/app/flows/whole-flow.txt";
    const RunResult r = RunKestrova("--headless --autopilot --scene MainMenu --script " + script + " --events " +
                                    events.string() + " " + Profile());
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> scenes;
    // -1 means not seen. A missing tap stops the test at the assertion below, and a missing race
    // makes the difference negative, which fails the three-second check.
    double startTap = -1.0, raceAt = -1.0;
    std::istringstream lines(ReadAll(events));
    for (std::string line; std::getline(lines, line);) {
        // Reads the number after "t": in the current line; stod stops at the comma that follows
        // it.
        const auto time = [&] { return std::stod(line.substr(line.find("\"t\":") + 4)); };
        if (line.find("\"event\":\"scene\"") != std::string::npos) {
            // The 8 is the length of "name":" and the last quote in the line closes the name, so
            // the name must be the last field. With "name":" at 33 and the last quote at 46, the
            // length is 46 - 33 - 8 = 5, as for Empty.
            scenes.push_back(line.substr(line.find("\"name\":\"") + 8, line.rfind('"') - line.find("\"name\":\"") - 8));
            if (scenes.back() == "Track1") raceAt = time();
        }
        // The closing quote after StartBtn keeps out longer names such as StartBtnTxt, while text
        // before it is allowed. A later matching tap replaces an earlier one.
        if (line.find("\"event\":\"tap\",\"name\":\"") != std::string::npos && line.find("StartBtn\"") != std::string::npos) {
            startTap = time();
        }
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "Main", "Track1", "Main"}));
    ASSERT_GE(startTap, 0.0);
    EXPECT_GE(raceAt - startTap, 3.0) << "the loading screen holds the race back for three seconds";
    // The upper bound leaves 0.2 seconds for the change of scene: after a tap at 10.0 the race
    // must appear from 13.0 up to, but not including, 13.2.
    EXPECT_LT(raceAt - startTap, 3.2);
    const std::string all = ReadAll(events);
    EXPECT_NE(all.find("\"event\":\"state\""), std::string::npos) << "the race runs";
    EXPECT_NE(all.find("\"event\":\"gameOver\""), std::string::npos) << "to its end";
    EXPECT_NE(all.find("\"name\":\"StartBtnTxt\",\"value\":\"Level "), std::string::npos) << "back at the start button";
    EXPECT_NE(all.find("\"nickname\":\"Ace\""), std::string::npos) << "typed with spaces around, stored trimmed";
}

// A disk that fills during the run (here a limit on file sizes): the store
// says so in one line, not one per key, and the headless run fails.
TEST_F(ExecutableTest, HeadlessRunWhoseWritesAreRefusedSaysSoOnceAndExitsOne) {
    // Runs without the limit, so the store already exists and the limited run below fails on later
    // writes rather than on creating it.
    ASSERT_EQ(RunKestrova("--headless --scene Main --frames 3 " + Profile()).status, 0);
    std::ofstream script(dir / "toggles.txt");
    script << "waitfor closeBtn\ntap closeBtn\nwaitfor settingBtn\ntap settingBtn\nwaitfor soundToggle\n";
    // Each tap flips a setting that has to be saved, so the store keeps growing until the limit
    // refuses a write, and further attempts follow the first refusal.
    for (int i = 0; i < 20; ++i) script << "tap soundToggle\nwait 0.1\n";
    script << "end\n";
    // Flushes the script to disk before another process reads it; the stream object itself lives
    // on to the end of the test.
    script.close();
    // 64 blocks of the shell's ulimit: room for the open store, not for 20 more commits.
    const auto run = test_support::RunCommand("trap '' XFSZ; ulimit -f 64; KESTROVA_QUIET=1 " + std::string(KESTROVA_BINARY) +
                                              " --headless --scene Main " + Profile() + " --script " +
                                              (dir / "toggles.txt").string() + " 2>&1");
    // This status depends on the trap in the command: a write past the limit raises SIGXFSZ, which
    // by default kills the process. Ignored, the signal lets the write return an error that the
    // program can report.
    EXPECT_EQ(run.status, 1) << run.output;
    std::size_t lines = 0;
    // Counts the matches by searching on from one character past the last one; several refused
    // writes must still give a single line.
    for (std::size_t at = run.output.find("[error] profile store"); at != std::string::npos;
         at = run.output.find("[error] profile store", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << run.output;
    EXPECT_NE(run.output.find("the profile store refused"), std::string::npos) << run.output;

    // In the window the player is told once, on the screen.
    KESTROVA_SKIP_GL_UNDER_EMULATION();
    const fs::path events = dir / "window.jsonl";
    const auto window = test_support::RunCommand("trap '' XFSZ; ulimit -f 64; KESTROVA_QUIET=1 " +
                                                 std::string(KESTROVA_BINARY) + " --scene Main " + Profile() +
                                                 " --script " + (dir / "toggles.txt").string() + " --events " +
                                                 events.string() + " 2>&1");
    const std::string written = ReadAll(events);
    const std::string notice = R"("event":"toast","text":"Progress is not being saved: the disk refused a write")";
    const std::size_t first = written.find(notice);
    EXPECT_NE(first, std::string::npos) << window.output << written;
    // Searches on from behind the first notice. If there was none, npos + 1 wraps to 0 and the
    // search again finds nothing, so only the check above fails.
    EXPECT_EQ(written.find(notice, first + 1), std::string::npos) << "told once";
}
