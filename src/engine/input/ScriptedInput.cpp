#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace engine {
namespace {

// Names are compared exactly, so "escape" is not found.
constexpr std::array<std::pair<std::string_view, Key>, 9> KEY_NAMES{{
    {"Escape", Key::Escape},
    {"Space", Key::Space},
    {"Enter", Key::Enter},
    {"F11", Key::F11},
    {"F3", Key::F3},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
}};

std::optional<Key> KeyByName(std::string_view name) {
    for (const auto& [n, k] : KEY_NAMES) {
        if (n == name) return k;
    }
    return std::nullopt;
}

// Parses the part of a line after its time; false with `why` set on failure.
bool ParseCommand(std::istringstream& in, InputCommand& cmd, std::string& why) {
    using Kind = InputCommand::Kind;
    std::string verb;
    in >> verb;
    if (verb == "press" || verb == "tap") {
        cmd.kind = verb == "press" ? Kind::Press : Kind::Tap;
        float x = 0, y = 0;
        // The position is optional; without one, Apply() leaves the pointer where it was.
        if (in >> x) {
            if (!(in >> y)) {
                why = "a position needs both x and y";
                return false;
            }
            cmd.position = Vec2(x, y);
        }
    } else if (verb == "release") {
        cmd.kind = Kind::Release;
    } else if (verb == "key") {
        std::string name, state;
        in >> name >> state;
        const auto key = KeyByName(name);
        if (!key) {
            why = "unknown key '" + name + "'";
            return false;
        }
        if (state != "down" && state != "up") {
            why = "a key is 'down' or 'up'";
            return false;
        }
        cmd.key = *key;
        cmd.kind = state == "down" ? Kind::KeyDown : Kind::KeyUp;
    } else if (verb == "focus") {
        std::string state;
        in >> state;
        if (state != "lost" && state != "gained") {
            why = "focus is 'lost' or 'gained'";
            return false;
        }
        cmd.kind = state == "lost" ? Kind::FocusLost : Kind::FocusGained;
    } else if (verb == "quit") {
        cmd.kind = Kind::Quit;
    } else {
        why = "unknown command '" + verb + "'";
        return false;
    }
    // Any word left over fails the line: "2 release now" is refused with "unexpected 'now'".
    std::string rest;
    if (in >> rest) {
        why = "unexpected '" + rest + "'";
        return false;
    }
    return true;
}

}  // namespace

ScriptedInput::ScriptedInput(std::vector<InputCommand> commands) {
    // Going through Add() sorts the commands, so the caller may pass them in any order.
    for (const auto& c : commands) Add(c);
}

// Stops at the first bad line and returns nullopt, with no partial script. `error` may be null
// when the caller does not want the message.
std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string* error) {
    ScriptedInput script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Cuts a comment off. Without a '#', find() returns npos and substr() keeps the whole
        // line.
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        InputCommand cmd;
        if (!(in >> cmd.time)) {
            std::string word;
            // The failed read leaves `in` unusable, so a second stream looks at the line again.
            // This tells an empty line from one such as "press 10 20", which is reported as
            // "expected a time, got 'press'".
            std::istringstream probe(line);
            if (!(probe >> word)) continue;  // blank or comment
            if (error) *error = Str("input script line ", number, ": expected a time, got '", word, "'");
            return std::nullopt;
        }
        std::string why;
        // The comma expression sets the reason and yields false, so a negative time never reaches
        // ParseCommand().
        const bool ok = cmd.time < 0.0f ? (why = "the time is negative", false) : ParseCommand(in, cmd, why);
        if (!ok) {
            if (error) *error = Str("input script line ", number, ": ", why);
            return std::nullopt;
        }
        script.Add(cmd);
    }
    return script;
}

void ScriptedInput::Add(const InputCommand& command) {
    // Keep the pending part sorted; commands with equal times keep their order.
    const auto at = std::upper_bound(m_commands.begin() + static_cast<std::ptrdiff_t>(m_next), m_commands.end(),
                                     command.time, [](float t, const InputCommand& c) { return t < c.time; });
    m_commands.insert(at, command);
}

void ScriptedInput::Sample(Input& input, float time) {
    // Applies everything due, however many that is: with commands at 0.10 and 0.12, a Sample() at
    // 0.13 runs both in order. Each runs once, as m_next only moves forward.
    while (m_next < m_commands.size() && m_commands[m_next].time <= time) {
        Apply(m_commands[m_next], input);
        ++m_next;
    }
}

void ScriptedInput::Apply(const InputCommand& command, Input& input) {
    using Kind = InputCommand::Kind;
    // Moved before the press, so the down edge is seen at the command's own position.
    if (command.position) input.MovePointer(*command.position);
    switch (command.kind) {
        case Kind::Press: input.Press(PointerHolder::Mouse); break;
        case Kind::Release: input.Release(PointerHolder::Mouse); break;
        // Both edges land in the same frame. If nothing else holds the pointer, PointerWentDown()
        // and PointerWentUp() are true while PointerHeld() is already false.
        case Kind::Tap:
            input.Press(PointerHolder::Mouse);
            input.Release(PointerHolder::Mouse);
            break;
        case Kind::KeyDown: input.SetKey(command.key, true); break;
        case Kind::KeyUp: input.SetKey(command.key, false); break;
        case Kind::FocusLost: input.SetFocus(false); break;
        case Kind::FocusGained: input.SetFocus(true); break;
        case Kind::Quit: input.RequestQuit(); break;
    }
}

}  // namespace engine
