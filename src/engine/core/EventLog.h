#pragma once
// The --events file: one JSON object per line for everything a run wants to
// show outside (dispatcher notifications, scene activations, race events), so
// that runs can be checked and compared byte for byte. Every line starts with
// the game time and frame: {"t":1.25,"frame":75,"event":"scene","name":"Track3"}.
#include <string>
#include <string_view>

namespace engine {

// A line is only built while the log is open: without an --events file,
// raising race events builds no text.
class EventLine {
public:
    explicit EventLine(std::string_view event);
    EventLine& Int(std::string_view key, long long value);
    EventLine& Float(std::string_view key, double value);
    EventLine& Str(std::string_view key, std::string_view value);
    EventLine& Bool(std::string_view key, bool value);
    // A value that is already JSON text.
    EventLine& Raw(std::string_view key, std::string_view json);
    const std::string& Fields() const { return m_fields; }
    const std::string& Event() const { return m_event; }

private:
    void Key(std::string_view key);
    bool m_on;
    std::string m_event;
    std::string m_fields;
};

class EventLog {
public:
    // False with a message when the file cannot be written.
    static bool Open(const std::string& path, std::string* error);
    // Closes the file. False, with `error` naming the file, when any line
    // could not be written (a full disk ...): the file is incomplete.
    static bool Close(std::string* error = nullptr);
    static bool IsOpen();
    // Writes the line if a file is open; cheap no-op otherwise.
    static void Write(const EventLine& line);
    // Compact, stable number text used in event lines.
    static std::string FormatNumber(double value);
    static std::string Quote(std::string_view text);
};

}  // namespace engine
