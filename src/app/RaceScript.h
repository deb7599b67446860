#pragma once
// The --script file of headless (and checked window) runs: one command a
// line, run in game time.
//   wait SECONDS          let SECONDS pass before the next command
//   press / release       the primary pointer goes down / up
//   tap NAME              press and release at the centre of the first
//                         visible, interactable UI element (in hierarchy
//                         order) named NAME, or whose path of names ends in
//                         NAME ("PausePanel/menuBtn"); none is an error
//   waitfor NAME [SECS]   wait until such an element is visible and
//                         interactable, or until NAME is the active scene
//                         (default 30 s); an error if it never is
//   read NAME             write the element's text as a "text" event
//   key NAME              press and release Escape, Back or Space
//   focus lost|gained     the window loses or regains its focus
//   profile               write the player's profile as a "profile" event
//   shot FILE             a screenshot now (window runs only: refused at
//                         parse time in a headless run)
//   swipe DX              a horizontal drag of DX design pixels over the
//                         garage display (negative to the left)
//   type TEXT             the rest of the line becomes the focused text
//                         input's content; in double quotes it is kept
//                         exactly, spaces and all
//   dump                  write the race state to the events file
//   revive                revive the scrapped player car
//   end                   stop the run
// Blank lines and lines starting with '#' are ignored; a leading byte-order
// mark and CRLF line ends are accepted. Script time runs on real frame time,
// so it also passes while the race is paused. Commands are looked up in one
// table in RaceScript.cpp: a new command is one entry and one handler.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

// One command. Its time counts from the start of the script, or from the
// moment the last `waitfor` before it came true.
struct ScriptStep {
    enum class Kind { Press, Release, Tap, WaitFor, Read, Key, Focus, Profile, Shot, Swipe, Type, Dump, Revive, End };
    static constexpr float DEFAULT_WAITFOR_SECONDS = 30.0f;

    Kind kind = Kind::Dump;
    float time = 0.0f;
    int line = 0;
    std::string name;  // tap, waitfor, read: the element; shot: the file; type: the text
    float number = 0.0f;                      // swipe: design pixels
    float timeout = DEFAULT_WAITFOR_SECONDS;  // waitfor
    engine::Key key = engine::Key::Escape;    // key
    bool gained = false;                      // focus
};

class RaceScript {
public:
    struct Options {
        bool headless = true;  // refuses `shot`
    };

    // Longest single wait, and longest script, in game seconds: anything
    // beyond is a typing slip, not a race.
    static constexpr double MAX_WAIT_SECONDS = 3600.0;
    static constexpr double MAX_LENGTH_SECONDS = 24.0 * 3600.0;
    // Longest excerpt of a bad line quoted in an error message, in characters.
    static constexpr std::size_t MAX_EXCERPT = 40;
    // Longest swipe, in design pixels (a few screen widths).
    static constexpr double MAX_SWIPE = 5000.0;

    // Nothing, with `error` naming the line and the problem, when a line is not a command.
    static std::optional<RaceScript> Parse(std::string_view text, std::string* error);
    static std::optional<RaceScript> Parse(std::string_view text, std::string* error, const Options& options);

    // `text` with anything but printable ASCII written as \xNN, cut to at
    // most MAX_EXCERPT characters (and "..."), so that an error message is
    // one short, readable line.
    static std::string Excerpt(std::string_view text);

    const std::vector<ScriptStep>& Steps() const { return m_steps; }
    // Time of the last command after the last `waitfor`.
    float Length() const { return m_length; }

private:
    struct Reader;

    std::vector<ScriptStep> m_steps;
    float m_length = 0.0f;
};
