#pragma once
// A scripted input source for tests and headless runs: timed commands applied
// at the first sampled frame whose game time has reached them.
//
// Text form, one command per line ('#' starts a comment):
//   0.5 press [x y]      primary pointer down (optionally at pixel x, y)
//   1.5 release          primary pointer up
//   2.0 tap [x y]        down and up within the same frame
//   3.0 key Escape down  a key (Escape, Space, Enter, F11, Left, Right, Up, Down)
//   4.0 focus lost       window focus lost (or "gained")
//   9.0 quit             the window was asked to close
#include "engine/input/Input.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputCommand {
    enum class Kind { Press, Release, Tap, KeyDown, KeyUp, FocusLost, FocusGained, Quit };
    float time = 0.0f;
    Kind kind = Kind::Press;
    Key key = Key::Escape;
    std::optional<Vec2> position;
};

class ScriptedInput final : public InputSource {
public:
    ScriptedInput() = default;
    explicit ScriptedInput(std::vector<InputCommand> commands);

    // Parses the text form; on a bad line returns nothing and sets `error` to
    // the line number and what is wrong with it.
    static std::optional<ScriptedInput> Parse(std::string_view text, std::string* error);

    void Add(const InputCommand& command);
    void Sample(Input& input, float time) override;
    bool Finished() const { return m_next >= m_commands.size(); }

private:
    static void Apply(const InputCommand& command, Input& input);

    std::vector<InputCommand> m_commands;  // sorted by time, stable
    std::size_t m_next = 0;
};

}  // namespace engine
