#include "engine/core/EventLog.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::ofstream& File() {
    static std::ofstream file;
    return file;
}

}  // namespace

EventLine::EventLine(std::string_view event) : m_event(event) {}

void EventLine::Key(std::string_view key) {
    m_fields += ',';
    m_fields += EventLog::Quote(key);
    m_fields += ':';
}

EventLine& EventLine::Int(std::string_view key, long long value) {
    Key(key);
    m_fields += std::to_string(value);
    return *this;
}

EventLine& EventLine::Float(std::string_view key, double value) {
    Key(key);
    m_fields += EventLog::FormatNumber(value);
    return *this;
}

EventLine& EventLine::Str(std::string_view key, std::string_view value) {
    Key(key);
    m_fields += EventLog::Quote(value);
    return *this;
}

EventLine& EventLine::Bool(std::string_view key, bool value) {
    Key(key);
    m_fields += value ? "true" : "false";
    return *this;
}

EventLine& EventLine::Raw(std::string_view key, std::string_view json) {
    Key(key);
    m_fields += json;
    return *this;
}

bool EventLog::Open(const std::string& path, std::string* error) {
    Close();
    File().open(path, std::ios::out | std::ios::trunc);
    if (!File()) {
        if (error) *error = "cannot write the events file " + path;
        return false;
    }
    return true;
}

void EventLog::Close() {
    if (File().is_open()) File().close();
}

bool EventLog::IsOpen() { return File().is_open(); }

void EventLog::Write(const EventLine& line) {
    std::ofstream& f = File();
    if (!f.is_open()) return;
    const bool running = Engine::HasCurrent();
    f << "{\"t\":" << FormatNumber(running ? Time::TimeSinceStart() : 0.0)
      << ",\"frame\":" << (running ? Time::FrameCount() : 0) << ",\"event\":" << Quote(line.Event())
      << line.Fields() << "}\n";
    f.flush();
}

std::string EventLog::FormatNumber(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0.0) return "0";  // also folds -0
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string EventLog::Quote(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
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
