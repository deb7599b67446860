#pragma once
// Reads the SDL event queue into Input: left mouse, touches, the space bar and
// a gamepad's A button hold the primary pointer; Escape (or a phone's back
// button) is "back"; focus changes and close requests are passed on. Gamepads
// are opened as they are plugged in. The window owns one of these.
#include "engine/input/Input.h"

#include <vector>

namespace engine {

// What the event queue said about the window itself.
struct WindowEvents {
    bool resized = false;
    bool exposed = false;  // uncovered, shown or restored: what it showed may be gone
};

class DeviceInput {
public:
    DeviceInput() = default;
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // Drains the queue. Pointer positions go to `input` in drawable pixels
    // (`drawableSize`, the size the screen and the UI are laid out in): SDL
    // gives mouse positions in window units (`windowSize`), which differ from
    // pixels on high-density screens and in the browser, and touches as
    // fractions of the window.
    WindowEvents Pump(Input& input, Vec2 windowSize, Vec2 drawableSize);

private:
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(int instanceId);

    std::vector<void*> m_gamepads;  // SDL_GameController*
};

}  // namespace engine
