/*
 * Turns script text into a list of timed steps, or into one message about the first bad line.
 * Parse cuts the text at newlines and passes the pieces to a Reader, which finds the handler for
 * the first word in a table and calls it through a member pointer. Handlers check their argument
 * before they append a step, so a refused line leaves none behind. Steps carry the Reader's
 * running clock: wait moves it on and waitfor sets it back to zero.
 */
#include "app/RaceScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// The carriage return is in the set so that lines ending in CRLF lose it when trimmed.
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
        // False makes ReadLine refuse trailing text; true leaves it to the handler to refuse an
        // empty argument, which Type does not: a bare type gives an empty text.
        bool takesArgument;
        Handler handler;
    };

    RaceScript script;
    RaceScript::Options options;
    double time = 0.0;   // since the start, or since the last waitfor
    // Not reset by waitfor, so waits on both sides of one count towards the limit; the timeouts of
    // waitfor do not.
    double total = 0.0;  // the script's whole length, for the limit
    int line = 0;

    static const std::vector<Command>& Commands() {
        static const std::vector<Command> commands = {
            {"wait", true, &Reader::Wait},       {"press", false, &Reader::Press},   {"release", false, &Reader::Release},
            {"tap", true, &Reader::Tap},         {"waitfor", true, &Reader::WaitFor}, {"read", true, &Reader::Read},
            {"key", true, &Reader::Key},         {"focus", true, &Reader::Focus},   {"profile", false, &Reader::Profile},
            {"shot", true, &Reader::Shot},       {"dump", false, &Reader::Dump},    {"revive", false, &Reader::Revive},
            {"swipe", true, &Reader::Swipe},     {"type", true, &Reader::Type},     {"end", false, &Reader::End},
        };
        return commands;
    }

    // The problem with one line, or an empty string.
    std::string ReadLine(std::string_view text) {
        const std::string_view trimmed = Trim(text);
        // A # starts a comment at the front of a line alone: "wait 2 # pause" reaches Wait as "2 #
        // pause" and is refused.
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
        // The lower-case form serves as a hint, not as a match: "Wait" is still refused, but the
        // message names wait; "jump" gets no hint.
        if (const Command* c = Find(LowerAscii(word))) message += " (commands are lower case: " + std::string(c->name) + ")";
        return message;
    }

    std::string Wait(std::string_view argument) {
        double seconds = 0.0;
        const char* end = argument.data() + argument.size();
        const auto [ptr, ec] = std::from_chars(argument.data(), end, seconds);
        // from_chars skips no blanks and stops at the first character that does not fit, so ptr !=
        // end refuses "2s". It does accept "inf" and "nan", hence the isfinite test.
        if (argument.empty() || ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds < 0.0) {
            return "wait needs a number of seconds, got " + Quoted(argument);
        }
        if (seconds > MAX_WAIT_SECONDS) {
            return "wait " + Quoted(argument) + " is longer than " + Number(MAX_WAIT_SECONDS) + " seconds";
        }
        // Tested before the clocks move. The bound itself is allowed: 24 waits of 3600 make 86400
        // and pass, and one more wait of 1 is refused.
        if (total + seconds > MAX_LENGTH_SECONDS) {
            return "the script runs past " + Number(MAX_LENGTH_SECONDS) + " seconds of game time";
        }
        time += seconds;
        total += seconds;
        return {};
    }

    // Parses a number of seconds in [0, MAX_WAIT_SECONDS]; false if it is not one.
    static bool Seconds(std::string_view text, double& seconds) {
        const char* end = text.data() + text.size();
        // The value may be written even when the answer is false, as with 4000, so callers must
        // check the answer first.
        const auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
        return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(seconds) && seconds >= 0.0 &&
               seconds <= MAX_WAIT_SECONDS;
    }

    std::string Tap(std::string_view argument) { return Named(ScriptStep::Kind::Tap, "tap", argument); }
    std::string Read(std::string_view argument) { return Named(ScriptStep::Kind::Read, "read", argument); }

    std::string WaitFor(std::string_view argument) {
        const auto space = argument.find_first_of(" \t");
        const std::string_view name = argument.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(argument.substr(space));
        double seconds = ScriptStep::DEFAULT_WAITFOR_SECONDS;
        if (!rest.empty() && !Seconds(rest, seconds)) {
            return "waitfor needs a number of seconds up to " + Number(MAX_WAIT_SECONDS) + " after the name, got " +
                   Quoted(rest);
        }
        // The timeout is checked before this call, so once Named succeeds, back() is the step it
        // has just added.
        if (std::string problem = Named(ScriptStep::Kind::WaitFor, "waitfor", name); !problem.empty()) return problem;
        script.m_steps.back().timeout = static_cast<float>(seconds);
        // The waitfor itself keeps the old clock: after "wait 2", "waitfor Race", "wait 3",
        // "press", the waitfor has time 2 and the press time 3, which ScriptRunner adds to the
        // moment the waitfor came true.
        time = 0.0;  // what follows counts from the moment it came true
        return {};
    }

    std::string Key(std::string_view argument) {
        static const struct {
            std::string_view name;
            engine::Key key;
        } keys[] = {{"Escape", engine::Key::Escape}, {"Back", engine::Key::Escape}, {"Space", engine::Key::Space}};
        for (const auto& k : keys) {
            if (argument == k.name) {
                Add(ScriptStep::Kind::Key).key = k.key;
                return {};
            }
        }
        return "key needs Escape, Back or Space, got " + Quoted(argument);
    }

    std::string Focus(std::string_view argument) {
        if (argument != "lost" && argument != "gained") return "focus needs lost or gained, got " + Quoted(argument);
        Add(ScriptStep::Kind::Focus).gained = argument == "gained";
        return {};
    }

    std::string Shot(std::string_view argument) {
        if (options.headless) return "shot needs a window: a headless run draws nothing";
        return Named(ScriptStep::Kind::Shot, "shot", argument);
    }

    std::string Profile(std::string_view) { return AddStep(ScriptStep::Kind::Profile); }

    std::string Swipe(std::string_view argument) {
        double dx = 0.0;
        const char* end = argument.data() + argument.size();
        const auto [ptr, ec] = std::from_chars(argument.data(), end, dx);
        // The sign gives the direction, so the limit applies to the absolute value: -5000 passes,
        // -5001 does not.
        if (argument.empty() || ec != std::errc() || ptr != end || !std::isfinite(dx) || std::abs(dx) > MAX_SWIPE) {
            return "swipe needs a distance in design pixels up to " + Number(MAX_SWIPE) + ", got " + Quoted(argument);
        }
        Add(ScriptStep::Kind::Swipe).number = static_cast<float>(dx);
        return {};
    }

    // Quoted text is kept as it is between the quotes; otherwise the trimmed rest of the line.
    std::string Type(std::string_view argument) {
        std::string_view text = argument;
        if (!text.empty() && text.front() == '"') {
            // The size test catches a lone quote, which is both first and last character. Two
            // quotes give an empty text, and quotes further inside are kept.
            if (text.size() < 2 || text.back() != '"') return "type: the text has no closing quote";
            text = text.substr(1, text.size() - 2);
        }
        Add(ScriptStep::Kind::Type).name = std::string(text);
        return {};
    }

    std::string Named(ScriptStep::Kind kind, std::string_view command, std::string_view name) {
        if (name.empty()) return std::string(command) + " needs a name";
        // WaitFor has already split off its seconds, so a blank here means a second word; a shot
        // file name with a space is refused as well.
        if (name.find_first_of(" \t") != std::string_view::npos) {
            return std::string(command) + " takes one name, got " + Quoted(name);
        }
        Add(kind).name = std::string(name);
        return {};
    }

    std::string Press(std::string_view) { return AddStep(ScriptStep::Kind::Press); }
    std::string Release(std::string_view) { return AddStep(ScriptStep::Kind::Release); }
    std::string Dump(std::string_view) { return AddStep(ScriptStep::Kind::Dump); }
    std::string Revive(std::string_view) { return AddStep(ScriptStep::Kind::Revive); }
    std::string End(std::string_view) { return AddStep(ScriptStep::Kind::End); }

    // The reference is valid until the next push_back, so handlers fill in their field at once.
    // The clock is summed as double and narrowed here, so float rounding does not build up over
    // many short waits.
    ScriptStep& Add(ScriptStep::Kind kind) {
        ScriptStep step;
        step.kind = kind;
        step.time = static_cast<float>(time);
        step.line = line;
        script.m_steps.push_back(std::move(step));
        return script.m_steps.back();
    }

    std::string AddStep(ScriptStep::Kind kind) {
        Add(kind);
        return {};
    }

    static std::string Number(double value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", value);
        return buffer;
    }
};

std::optional<RaceScript> RaceScript::Parse(std::string_view text, std::string* error) {
    // Default options are headless, so this overload refuses shot.
    return Parse(text, error, Options{});
}

std::optional<RaceScript> RaceScript::Parse(std::string_view text, std::string* error, const Options& options) {
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
    Reader reader;
    reader.options = options;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // A last line without a newline takes all that is left; npos + 1 would wrap to 0, remove
        // nothing and loop forever.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Blank and comment lines count too, so the number matches the line in the script,
        // starting at 1.
        ++reader.line;
        if (std::string problem = reader.ReadLine(line); !problem.empty()) {
            if (error) *error = "script line " + std::to_string(reader.line) + ": " + problem;
            return std::nullopt;
        }
    }
    // The clock after the last line, so a trailing wait counts: "press", "wait 2" gives 2, and a
    // script ending in waitfor gives 0.
    reader.script.m_length = static_cast<float>(reader.time);
    return std::move(reader.script);
}

std::string RaceScript::Excerpt(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        // Unsigned, since a negative char would break the range tests and the two-digit escape.
        const auto byte = static_cast<unsigned char>(text[i]);
        char piece[8] = {static_cast<char>(byte), '\0'};
        if (byte < 0x20 || byte >= 0x7F || byte == '\\' || byte == '"') std::snprintf(piece, sizeof piece, "\\x%02X", byte);
        // A piece is one character or a four-character escape and goes in whole or not at all:
        // after 39 characters a tab would make 43, so the loop stops and dots follow. Exactly 40
        // printable characters get no dots.
        if (out.size() + std::strlen(piece) > MAX_EXCERPT) break;
        out += piece;
    }
    if (i < text.size()) out += "...";
    return out;
}
