#pragma once
// The --script file of headless races: one command a line, run in game time.
//   wait SECONDS   let SECONDS of game time pass before the next command
//   press          the primary pointer goes down
//   release        the primary pointer goes up
//   dump           write the race state to the events file
//   revive         revive the scrapped player car
//   end            stop the run
//   swipe DX       a horizontal drag of DX design pixels over the garage
//                  display (negative to the left)
//   type TEXT      the rest of the line becomes the focused text input's
//                  content; in double quotes it is kept exactly, spaces and all
// Blank lines and lines starting with '#' are ignored; a leading byte-order
// mark and CRLF line ends are accepted. Pointer commands become scripted
// input; the others are race actions at their time. Commands are looked up in
// one table in RaceScript.cpp: a new command is one entry and one handler.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ScriptedInput.h"

struct RaceAction {
    enum class Kind { Dump, Revive, End, Swipe, Type };
    float time = 0.0f;
    Kind kind = Kind::Dump;
    int line = 0;
    float number = 0.0f;  // swipe: design pixels
    std::string text;     // type: the text
};

class RaceScript {
public:
    // Longest single wait, and longest script, in game seconds: anything
    // beyond is a typing slip, not a race.
    static constexpr double MAX_WAIT_SECONDS = 3600.0;
    static constexpr double MAX_LENGTH_SECONDS = 24.0 * 3600.0;
    // Longest excerpt of a bad line quoted in an error message.
    static constexpr std::size_t MAX_EXCERPT = 40;
    // Longest swipe, in design pixels (a few screen widths).
    static constexpr double MAX_SWIPE = 5000.0;

    // Nothing, with `error` naming the line and the problem, when a line is not a command.
    static std::optional<RaceScript> Parse(std::string_view text, std::string* error);

    // `text` cut to MAX_EXCERPT bytes, with anything but printable ASCII
    // written as \xNN, so that an error message is one short, readable line.
    static std::string Excerpt(std::string_view text);

    const std::vector<engine::InputCommand>& Pointer() const { return m_pointer; }
    const std::vector<RaceAction>& Actions() const { return m_actions; }
    // Game time of the last command.
    float Length() const { return m_length; }

private:
    struct Reader;

    std::vector<engine::InputCommand> m_pointer;
    std::vector<RaceAction> m_actions;
    float m_length = 0.0f;
};
