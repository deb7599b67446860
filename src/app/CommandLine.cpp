/*
 * Turns the program's arguments into a LaunchOptions, or into one error message. Parse walks the
 * arguments from left to right, looks each name up in a table and lets that entry's handler check
 * the value and store it. Only after the last argument does it test how the options fit together,
 * so their order on the command line does not matter to those tests. The table is the only state
 * kept between calls, and it does not change once built. The help text is written separately from
 * the table.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/store/KeyValueStore.h"

namespace {

// Succeeds only when the whole text is one number: from_chars stops at the first character it
// cannot use, so "12x" parses 12 but leaves ptr short of end. Empty text, leading spaces, a plus
// sign and values too large for T fail too, and so does a minus sign when T is unsigned. The
// result does not depend on the locale.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A finite, non-negative game time no longer than MAX_RUN_SECONDS: "inf",
// "nan" and 1e20 would make a run that never ends, or stops at once.
bool ParseSeconds(const std::string& text, float& out) {
    // `out` may already hold the number when the range test refuses it, so callers pass a local
    // and copy it on success.
    return ParseNumber(text, out) && std::isfinite(out) && out >= 0.0f && out <= LaunchOptions::MAX_RUN_SECONDS;
}

namespace fs = std::filesystem;

// The profile store's own files: the database, its journals and the copies
// of damaged files kept aside. Writing over any of them loses the player's
// progress.
bool IsStoreFile(const fs::path& file, const fs::path& folder) {
    // The error_code overloads report a failed lookup through `ec` instead of throwing, so a path
    // that cannot be examined does not end the program here.
    std::error_code ec;
    // The output file usually does not exist yet. weakly_canonical resolves links and ".." in the
    // part of the path that does exist and keeps the rest, so different spellings of one place
    // compare equal.
    const fs::path where = fs::weakly_canonical(fs::absolute(file, ec), ec);
    if (ec) return false;
    // rfind with position 0 tests for a prefix: any name in the profile folder that starts with
    // the database's name counts, whatever suffix follows.
    if (where.parent_path() == fs::weakly_canonical(fs::absolute(folder, ec), ec) &&
        where.filename().string().rfind(engine::KeyValueStore::FILE_NAME, 0) == 0) {
        return true;
    }
    // Another name for the database itself (a hard or symbolic link).
    return fs::equivalent(file, folder / engine::KeyValueStore::FILE_NAME, ec);
}

// Checks that span several options; an empty string when they fit together.
std::string CheckCombination(const LaunchOptions& options) {
    // The first rule broken is the one reported; later ones show up only once it is put right.
    if (options.seconds && options.frames) return "give either --seconds or --frames, not both";
    if (options.screenshotAt && options.screenshot.empty()) return "--at needs --screenshot FILE";
    if (options.headless && !options.screenshot.empty()) return "--screenshot draws the frame: it cannot run --headless";
    if (options.paced && (options.script.empty() || options.headless)) return "--paced plays a --script in the window";
    // Worked out here rather than in a handler, because --profile may come after the option that
    // names an output file.
    const std::string folder = options.profile.empty() ? engine::KeyValueStore::DefaultProfileFolder() : options.profile;
    // An empty path stands for an output that was not asked for.
    for (const auto& [option, path] : options.OutputFiles()) {
        if (!path.empty() && IsStoreFile(path, folder)) {
            return std::string(option) + " " + path + " is a file of the profile store in " + folder;
        }
    }
    return {};
}

using Handler = std::function<bool(const std::string&, LaunchOptions&)>;

// One table entry. `takesValue` tells Parse whether to consume the next argument; `apply` stores
// the result and returns false to refuse the value. Flags receive an empty string and return the
// result of their own assignment, which is true, so they cannot fail.
struct Option {
    bool takesValue;
    Handler apply;
};

// Built on the first call and shared by later ones, so the reference stays valid between calls.
// Names must match exactly: "--seed=5" is not found, as the value has to be a separate argument.
const std::map<std::string, Option>& Options() {
    static const std::map<std::string, Option> options = {
        {"--help", {false, [](const std::string&, LaunchOptions& o) { return o.help = true; }}},
        {"-h", {false, [](const std::string&, LaunchOptions& o) { return o.help = true; }}},
        {"--headless", {false, [](const std::string&, LaunchOptions& o) { return o.headless = true; }}},
        {"--seed", {true, [](const std::string& v, LaunchOptions& o) {
             // Parsed into a local, so a refused value leaves the option as it was.
             std::uint64_t s = 0;
             if (!ParseNumber(v, s)) return false;
             o.seed = s;
             return true;
         }}},
        {"--profile", {true, [](const std::string& v, LaunchOptions& o) {
             o.profile = v;
             return !v.empty();
         }}},
        {"--seconds", {true, [](const std::string& v, LaunchOptions& o) {
             float s = 0;
             if (!ParseSeconds(v, s)) return false;
             o.seconds = s;
             return true;
         }}},
        {"--frames", {true, [](const std::string& v, LaunchOptions& o) {
             int n = 0;
             // A signed int accepts "-1" as a number, hence the separate test; 0 is allowed.
             if (!ParseNumber(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }}},
        {"--scene", {true, [](const std::string& v, LaunchOptions& o) {
             o.scene = v;
             return !v.empty();
         }}},
        {"--screenshot", {true, [](const std::string& v, LaunchOptions& o) {
             o.screenshot = v;
             return !v.empty();
         }}},
        {"--at", {true, [](const std::string& v, LaunchOptions& o) {
             float s = 0;
             if (!ParseSeconds(v, s)) return false;
             o.screenshotAt = s;
             return true;
         }}},
        {"--check-content", {false, [](const std::string&, LaunchOptions& o) { return o.checkContent = true; }}},
        {"--level-kinds", {false, [](const std::string&, LaunchOptions& o) { return o.levelKinds = true; }}},
        {"--size", {true, [](const std::string& v, LaunchOptions& o) {
             // Splits at the first lower-case x: "1080x2340" gives 1080 and 2340. "1080x" fails on
             // the empty height, and "10x20x30" because "20x30" is not wholly a number.
             const auto x = v.find('x');
             int w = 0, h = 0;
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h)) return false;
             // Both limits are inclusive, for each side separately.
             if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
             o.size = std::make_pair(w, h);
             return true;
         }}},
        {"--make-pictures", {true, [](const std::string& v, LaunchOptions& o) {
             o.makePictures = v;
             return !v.empty();
         }}},
        {"--level", {true, [](const std::string& v, LaunchOptions& o) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 0) return false;
             o.level = n;
             return true;
         }}},
        {"--autopilot", {false, [](const std::string&, LaunchOptions& o) { return o.autopilot = true; }}},
        {"--fps", {false, [](const std::string&, LaunchOptions& o) { return o.fps = true; }}},
        {"--bot", {false, [](const std::string&, LaunchOptions& o) { return o.bot = true; }}},
        {"--paced", {false, [](const std::string&, LaunchOptions& o) { return o.paced = true; }}},
        {"--script", {true, [](const std::string& v, LaunchOptions& o) {
             o.script = v;
             return !v.empty();
         }}},
        {"--ads", {true, [](const std::string& v, LaunchOptions& o) { return ServiceOptions::ParseAds(v, o.services); }}},
        {"--login", {true, [](const std::string& v, LaunchOptions& o) { return ServiceOptions::ParseLogin(v, o.services); }}},
        {"--events", {true, [](const std::string& v, LaunchOptions& o) {
             o.events = v;
             return !v.empty();
         }}},
        {"--record", {true, [](const std::string& v, LaunchOptions& o) {
             o.record = v;
             return !v.empty();
         }}},
    };
    return options;
}

}  // namespace

// Returns true with `error` empty, or false with the message in it. Parsing stops at the first bad
// argument, and `options` then keeps whatever the earlier ones stored. A repeated option
// overwrites its earlier value. --help only sets a flag, so a mistake after it is still reported.
bool CommandLine::Parse(const std::vector<std::string>& args, LaunchOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        auto it = Options().find(name);
        if (it == Options().end()) {
            error = "unknown option: " + name;
            return false;
        }
        std::string value;
        if (it->second.takesValue) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            // Steps past the value so that the loop does not read it as an option: with "--seed 7
            // --fps", i goes from 0 to 1 here and the loop carries on at 2. The value is taken as
            // it stands, even if it begins with a dash.
            value = args[++i];
        }
        if (!it->second.apply(value, options)) {
            error = "bad value for " + name + ": " + value;
            return false;
        }
    }
    // An empty string from the check means success, so the message doubles as the result.
    error = CheckCombination(options);
    return error.empty();
}

// Adjacent literals join into one string, so each line needs its own newline and no comma. Nothing
// ties this text to the table: a new option or a changed limit has to be entered here by hand as
// well.
std::string CommandLine::Usage() {
    return "usage: kestrova [options]\n"
           "  (no options)        open the game's window\n"
           "  --headless          run without window or audio device\n"
           "  --seed N            seed of the random source (default 1 headless and for\n"
           "                      screenshots, random in the window)\n"
           "  --profile DIR       player profile folder (default $XDG_DATA_HOME/kestrova)\n"
           "  --seconds T         stop after T seconds of game time (at most 86400)\n"
           "  --frames N          stop after N frames\n"
           "  --scene NAME        start in scene NAME\n"
           "  --screenshot FILE   write a PNG of the frame at --at T (default 0) and exit (not --headless)\n"
           "  --at T              game time of the screenshot, in seconds\n"
           "  --size WxH          window size in pixels (default 540x960), e.g. 1080x2340 for a tall phone\n"
           "  --events FILE       write one JSON line per game event to FILE\n"
           "  --check-content     check the content tables and files, report every problem, exit 1 if any\n"
           "  --level-kinds       print the kinds of level (their rules and rewards) as JSON, then exit\n"
           "  --make-pictures DIR render the garage's car pictures and the loading screen's\n"
           "                      level pictures from the models into DIR, then exit\n"
           "  --level N           store N as the current level (from 0), then race that level\n"
           "  --autopilot         the player car drives itself (a normal race otherwise)\n"
           "  --fps               show frames per second and frame time (F3 toggles it)\n"
           "  --bot               a skilled test driver holds and releases the pointer\n"
           "  --script FILE       play FILE: wait S, press, release, tap NAME, waitfor NAME [S],\n"
           "                      read NAME, key NAME, focus lost|gained, profile, shot FILE,\n"
           "                      swipe DX, type TEXT, dump, revive, end (a failing step exits\n"
           "                      with status 3)\n"
           "  --paced             play --script in the window at the clock's pace, as a\n"
           "                      player sees it (to measure what a screen costs)\n"
           "  --record FILE       write the run's input (the window's, or a script's) to FILE as a\n"
           "                      script that replays it headless (the window then steps fixed\n"
           "                      frames of 1/60 s)\n"
           "  --ads MODE          advertisements: instant (default: they succeed at once,\n"
           "                      unseen), nosdk (the same), none (a network that never\n"
           "                      fills), simulated[:fill=F,reward=R,length=S,fail=P] (a\n"
           "                      simulated network: loads fill with probability F, a\n"
           "                      rewarded ad pays with probability R, an ad lasts S s,\n"
           "                      a show fails with probability P; 0.9, 0.9, 5, 0)\n"
           "  --login ANSWER      the simulated publisher login: ok (default), refused, never\n"
           "  --help              show this text\n";
}
