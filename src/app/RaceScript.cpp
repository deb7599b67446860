#include "app/RaceScript.h"

#include <charconv>
#include <sstream>

namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool ParseSeconds(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0.0f;
}

}  // namespace

std::optional<RaceScript> RaceScript::Parse(std::string_view text, std::string* error) {
    RaceScript script;
    float time = 0.0f;
    int number = 0;
    std::istringstream lines{std::string(text)};
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto space = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
        auto fail = [&](const std::string& what) {
            if (error) *error = "script line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        if (word == "wait") {
            float seconds = 0.0f;
            if (!ParseSeconds(rest, seconds)) return fail("wait needs a number of seconds, got \"" + std::string(rest) + "\"");
            time += seconds;
            continue;
        }
        if (!rest.empty()) return fail("\"" + std::string(word) + "\" takes no argument");
        if (word == "press" || word == "release") {
            engine::InputCommand c;
            c.time = time;
            c.kind = word == "press" ? engine::InputCommand::Kind::Press : engine::InputCommand::Kind::Release;
            script.m_pointer.push_back(c);
        } else if (word == "dump" || word == "revive" || word == "end") {
            const RaceAction::Kind kind = word == "dump"     ? RaceAction::Kind::Dump
                                          : word == "revive" ? RaceAction::Kind::Revive
                                                             : RaceAction::Kind::End;
            script.m_actions.push_back({time, kind, number});
        } else {
            return fail("unknown command \"" + std::string(word) + "\"");
        }
    }
    script.m_length = time;
    return script;
}
