#include "app/RaceScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view BLANKS = " \t\r";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(BLANKS);
    return s.substr(first, last - first + 1);
}

std::string Quoted(std::string_view text) { return "\"" + RaceScript::Excerpt(text) + "\""; }

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

// Builds a script line by line. Each command is one row of Commands(): its
// name, whether text may follow it, and the handler that reads that text.
// A handler returns an empty string when the line is good, else the problem.
struct RaceScript::Reader {
    using Handler = std::string (Reader::*)(std::string_view argument);
    struct Command {
        std::string_view name;
        bool takesArgument;
        Handler handler;
    };

    RaceScript script;
    double time = 0.0;
    int line = 0;

    static const std::vector<Command>& Commands() {
        static const std::vector<Command> commands = {
            {"wait", true, &Reader::Wait},     {"press", false, &Reader::Press}, {"release", false, &Reader::Release},
            {"dump", false, &Reader::Dump},    {"revive", false, &Reader::Revive}, {"end", false, &Reader::End},
            {"swipe", true, &Reader::Swipe},   {"type", true, &Reader::Type},
        };
        return commands;
    }

    // The problem with one line, or an empty string.
    std::string ReadLine(std::string_view text) {
        const std::string_view trimmed = Trim(text);
        if (trimmed.empty() || trimmed.front() == '#') return {};
        const auto space = trimmed.find_first_of(" \t");
        const std::string_view word = trimmed.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(trimmed.substr(space));
        const Command* command = Find(word);
        if (!command) return UnknownCommand(word);
        if (!command->takesArgument && !rest.empty()) return Quoted(word) + " takes no argument";
        return (this->*command->handler)(rest);
    }

    static const Command* Find(std::string_view word) {
        for (const Command& c : Commands()) {
            if (c.name == word) return &c;
        }
        return nullptr;
    }

    static std::string UnknownCommand(std::string_view word) {
        std::string message = "unknown command " + Quoted(word);
        if (const Command* c = Find(LowerAscii(word))) message += " (commands are lower case: " + std::string(c->name) + ")";
        return message;
    }

    std::string Wait(std::string_view argument) {
        double seconds = 0.0;
        const char* end = argument.data() + argument.size();
        const auto [ptr, ec] = std::from_chars(argument.data(), end, seconds);
        if (argument.empty() || ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds < 0.0) {
            return "wait needs a number of seconds, got " + Quoted(argument);
        }
        if (seconds > MAX_WAIT_SECONDS) {
            return "wait " + Quoted(argument) + " is longer than " + Number(MAX_WAIT_SECONDS) + " seconds";
        }
        if (time + seconds > MAX_LENGTH_SECONDS) {
            return "the script runs past " + Number(MAX_LENGTH_SECONDS) + " seconds of game time";
        }
        time += seconds;
        return {};
    }

    std::string Press(std::string_view) { return AddPointer(engine::InputCommand::Kind::Press); }
    std::string Release(std::string_view) { return AddPointer(engine::InputCommand::Kind::Release); }
    std::string Dump(std::string_view) { return AddAction(RaceAction::Kind::Dump); }
    std::string Revive(std::string_view) { return AddAction(RaceAction::Kind::Revive); }
    std::string End(std::string_view) { return AddAction(RaceAction::Kind::End); }

    std::string Swipe(std::string_view argument) {
        double dx = 0.0;
        const char* end = argument.data() + argument.size();
        const auto [ptr, ec] = std::from_chars(argument.data(), end, dx);
        if (argument.empty() || ec != std::errc() || ptr != end || !std::isfinite(dx) || std::abs(dx) > MAX_SWIPE) {
            return "swipe needs a distance in design pixels up to " + Number(MAX_SWIPE) + ", got " + Quoted(argument);
        }
        AddAction(RaceAction::Kind::Swipe);
        script.m_actions.back().number = static_cast<float>(dx);
        return {};
    }

    // Quoted text is kept as it is between the quotes; otherwise the trimmed rest of the line.
    std::string Type(std::string_view argument) {
        std::string_view text = argument;
        if (!text.empty() && text.front() == '"') {
            if (text.size() < 2 || text.back() != '"') return "type: the text has no closing quote";
            text = text.substr(1, text.size() - 2);
        }
        AddAction(RaceAction::Kind::Type);
        script.m_actions.back().text = std::string(text);
        return {};
    }

    std::string AddPointer(engine::InputCommand::Kind kind) {
        engine::InputCommand c;
        c.time = static_cast<float>(time);
        c.kind = kind;
        script.m_pointer.push_back(c);
        return {};
    }

    std::string AddAction(RaceAction::Kind kind) {
        script.m_actions.push_back({static_cast<float>(time), kind, line, 0.0f, {}});
        return {};
    }

    static std::string Number(double value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", value);
        return buffer;
    }
};

std::optional<RaceScript> RaceScript::Parse(std::string_view text, std::string* error) {
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
    Reader reader;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++reader.line;
        if (std::string problem = reader.ReadLine(line); !problem.empty()) {
            if (error) *error = "script line " + std::to_string(reader.line) + ": " + problem;
            return std::nullopt;
        }
    }
    reader.script.m_length = static_cast<float>(reader.time);
    return std::move(reader.script);
}

std::string RaceScript::Excerpt(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < MAX_EXCERPT; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
            out += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    if (text.size() > MAX_EXCERPT) out += "...";
    return out;
}
