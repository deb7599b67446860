/*
 * Builds one-line JSON records and appends them to an output file shared by the whole process. An
 * EventLine collects its fields as text, and Write puts the time, the frame and the event name in
 * front of them. The stream and its state live in function statics, and the first failed write is
 * remembered there until Close hands it out and forgets it.
 */
#include "engine/core/EventLog.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::ofstream& File() {
    static std::ofstream file;
    return file;
}

// The open file's path, and the first write that failed ("" while none has).
struct FileState {
    std::string path;
    std::string failure;
};

FileState& State() {
    static FileState state;
    return state;
}

void NoteFailure() {
    if (!State().failure.empty()) return;
    // Read before the message is built, because building it may change errno; a zero errno leaves
    // the reason off.
    const int err = errno;
    State().failure = "cannot write the events file " + State().path + (err ? std::string(": ") + std::strerror(err) : "");
}

}  // namespace

// Whether the log is open is settled once here: a line begun while it is closed stays empty even
// if a file opens later.
EventLine::EventLine(std::string_view event) : m_on(EventLog::IsOpen()) {
    if (m_on) m_event = event;
}

void EventLine::Key(std::string_view key) {
    // The comma leads because Write puts t, frame and event ahead of the fields: Int("lap", 2)
    // adds ,"lap":2.
    m_fields += ',';
    m_fields += EventLog::Quote(key);
    m_fields += ':';
}

EventLine& EventLine::Int(std::string_view key, long long value) {
    if (!m_on) return *this;
    Key(key);
    m_fields += std::to_string(value);
    return *this;
}

EventLine& EventLine::Float(std::string_view key, double value) {
    if (!m_on) return *this;
    Key(key);
    m_fields += EventLog::FormatNumber(value);
    return *this;
}

EventLine& EventLine::Str(std::string_view key, std::string_view value) {
    if (!m_on) return *this;
    Key(key);
    m_fields += EventLog::Quote(value);
    return *this;
}

EventLine& EventLine::Bool(std::string_view key, bool value) {
    if (!m_on) return *this;
    Key(key);
    m_fields += value ? "true" : "false";
    return *this;
}

EventLine& EventLine::Raw(std::string_view key, std::string_view json) {
    if (!m_on) return *this;
    Key(key);
    m_fields += json;
    return *this;
}

bool EventLog::Open(const std::string& path, std::string* error) {
    Close();
    // Set after Close, so that a failure while closing still names the old path.
    State() = {path, ""};
    File().clear();
    File().open(path, std::ios::out | std::ios::trunc);
    if (!File()) {
        if (error) *error = "cannot write the events file " + path;
        return false;
    }
    return true;
}

bool EventLog::Close(std::string* error) {
    if (File().is_open()) {
        File().close();
        if (!File()) NoteFailure();
    }
    File().clear();
    const std::string failure = std::exchange(State().failure, std::string());
    if (!failure.empty() && error) *error = failure;
    return failure.empty();
}

bool EventLog::IsOpen() { return File().is_open(); }

void EventLog::Write(const EventLine& line) {
    std::ofstream& f = File();
    if (!f.is_open()) return;
    const bool running = Engine::HasCurrent();
    f << "{\"t\":" << FormatNumber(running ? Time::TimeSinceStart() : 0.0)
      << ",\"frame\":" << (running ? Time::FrameCount() : 0) << ",\"event\":" << Quote(line.Event())
      << line.Fields() << "}\n";
    // Flushing after each line makes a failed write show up here, not at some later line.
    f.flush();
    if (!f) {
        NoteFailure();
        f.clear();  // later lines are tried too; the first failure is what Close reports
    }
}

std::string EventLog::FormatNumber(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0.0) return "0";  // also folds -0
    char buffer[32];
    // Six significant digits: 1.25 stays 1.25, 1234567 becomes 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string EventLog::Quote(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the test for
        // control characters.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

}  // namespace engine
