#pragma once
// Input state of one frame: the primary pointer, touches, keys and window
// focus. Sources (the SDL device source, a scripted source in tests) write
// into it; game code only reads. Edges ("went down this frame") live from one
// BeginFrame() to the next.
//
// The primary pointer is held while any of its holders is held: the left
// mouse button, a touch, the space bar or a gamepad's A button. It goes down
// when the first holder is pressed and up when the last one is released, so
// pressing space while the mouse button is down does not raise a second edge.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class Key : std::uint8_t {
    Escape,  // also reported as "back"
    Space,
    Enter,
    F11,
    Left,
    Right,
    Up,
    Down,
    F3,  // the frame-rate display
    Count
};

enum class PointerHolder : std::uint8_t {
    Mouse = 1 << 0,
    Touch = 1 << 1,
    SpaceBar = 1 << 2,
    GamepadA = 1 << 3,
};

struct Touch {
    std::int64_t id = 0;
    Vec2 position{0.0f};  // pixels, origin at the top-left of the window
};

class Input {
public:
    // --- read by game code --------------------------------------------------
    bool PointerWentDown() const { return m_pointerWentDown; }
    bool PointerWentUp() const { return m_pointerWentUp; }
    bool PointerHeld() const { return m_holders != 0; }
    // Pixels from the top-left corner of the window.
    Vec2 PointerPosition() const { return m_pointerPosition; }
    const std::vector<Touch>& Touches() const { return m_touches; }

    bool KeyHeld(Key key) const;
    bool KeyWentDown(Key key) const;
    bool KeyWentUp(Key key) const;
    // Escape on desktop, the back button on a phone.
    bool BackPressed() const { return KeyWentDown(Key::Escape); }

    bool HasFocus() const { return m_hasFocus; }
    bool FocusLost() const { return m_focusLost; }
    bool FocusGained() const { return m_focusGained; }
    bool QuitRequested() const { return m_quitRequested; }

    // --- written by input sources -------------------------------------------
    // Clears this frame's edges; held state, position and focus carry over.
    void BeginFrame();
    void Press(PointerHolder holder);
    void Release(PointerHolder holder);
    void MovePointer(Vec2 position) { m_pointerPosition = position; }
    void SetKey(Key key, bool held);
    void TouchDown(std::int64_t id, Vec2 position);
    void TouchMoved(std::int64_t id, Vec2 position);
    void TouchUp(std::int64_t id);
    void SetFocus(bool focused);
    void RequestQuit() { m_quitRequested = true; }
    // Drops every held pointer holder, key and touch (used when focus is lost,
    // so a release that happens while another window has focus is not missed).
    void ReleaseAll();

private:
    static std::uint16_t Bit(Key key) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(key)); }

    std::uint8_t m_holders = 0;
    bool m_pointerWentDown = false;
    bool m_pointerWentUp = false;
    Vec2 m_pointerPosition{0.0f};
    std::vector<Touch> m_touches;
    std::uint16_t m_keysHeld = 0;
    std::uint16_t m_keysDown = 0;
    std::uint16_t m_keysUp = 0;
    bool m_hasFocus = true;
    bool m_focusLost = false;
    bool m_focusGained = false;
    bool m_quitRequested = false;
};

static_assert(static_cast<unsigned>(Key::Count) <= 16, "key bits must fit the 16-bit masks");

// Something that writes one frame of input: the window's device source, or a
// script. `time` is the game's time since start, for scripted sources.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Sample(Input& input, float time) = 0;
};

}  // namespace engine
