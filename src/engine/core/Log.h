#pragma once
// Logging: every line goes to the console (stderr) and into an in-memory ring
// of the latest lines, which the on-screen log shows. Counters per level let
// tests check that bad input was reported exactly once.
#include <cstddef>
#include <deque>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static constexpr std::size_t RING_SIZE = 256;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // An Info line for the ring only, never the console: a trace of routine
    // steps that the on-screen log and tests may read but a player's console
    // need not show.
    static void Trace(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The latest RING_SIZE lines, oldest first.
    static const std::deque<LogEntry>& Ring();
    // Lines written at `level` since the start or the last ResetCounts().
    static std::size_t Count(LogLevel level);
    static void ResetCounts();
    // Console output on or off (the ring always records). On by default;
    // KESTROVA_QUIET=1 in the environment turns Info lines off.
    static void SetConsole(bool on);
};

// Concatenates any streamable values into one string: Str("wheel ", i, " radius ", r).
template <class... Args>
std::string Str(Args&&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

}  // namespace engine
