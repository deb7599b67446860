/*
 * Info, Warning, Error and Trace all funnel into Write, which counts the line, stores it in the
 * ring and then prints it if the console settings allow. They share one process-wide LogState,
 * reached through State(). Muting the console therefore leaves the ring and the counters complete.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdlib>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::deque<LogEntry> ring;
    std::array<std::size_t, 3> counts{};
    bool console = true;
    bool quietInfo = [] {
        const char* q = std::getenv("KESTROVA_QUIET");
        return q && q[0] == '1';
    }();
};

// Built on first use, so logging from another file's static initialiser works; KESTROVA_QUIET is
// read at that moment and not again.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Trace(std::string_view text) {
    LogState& s = State();
    // Saved and put back after the Write, so a console already switched off stays off.
    const bool console = s.console;
    s.console = false;
    Write(LogLevel::Info, text);
    s.console = console;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    s.counts[static_cast<std::size_t>(level)]++;
    s.ring.push_back({level, std::string(text)});
    if (s.ring.size() > RING_SIZE) s.ring.pop_front();
    if (s.console && !(level == LogLevel::Info && s.quietInfo)) {
        std::cerr << Prefix(level) << text << '\n';
    }
}

// A live reference: later writes change what the caller sees.
const std::deque<LogEntry>& Log::Ring() { return State().ring; }

std::size_t Log::Count(LogLevel level) { return State().counts[static_cast<std::size_t>(level)]; }

void Log::ResetCounts() { State().counts = {}; }

void Log::SetConsole(bool on) { State().console = on; }

}  // namespace engine
