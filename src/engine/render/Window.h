#pragma once
// The game's window and its GL context: OpenGL 3.3 core on desktop (the GL
// used keeps to what GLES 3.0 also has, for phones). Portrait 540 x 960 by
// default, resizable, F11 toggles full screen, vsync on.
//
// Without a display the window cannot open, unless the caller allows an
// offscreen context (screenshot runs): SDL then renders into an EGL pbuffer
// that needs neither X nor Xvfb.
#include "engine/input/DeviceInput.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Kestrova";
    int width = 540;  // portrait: the game is played upright on phones
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;          // no visible window (tests, screenshots)
    bool allowOffscreen = false;  // with no display, render offscreen instead of failing
};

class Window {
public:
    // Opens the window and makes its context current; none, with `error`
    // saying why, when that is impossible (no display, no GL 3.3).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds the queued device events into `input` (the caller starts its
    // frame); F11 toggles full screen here.
    void PollEvents(Input& input);
    // Presents the frame. With vsync this is the one place a frame waits.
    void Swap();
    // Whether the window asked to be drawn again (uncovered, shown, resized)
    // since the last call.
    bool TakeRedrawRequest();
    // Waits up to `seconds` for a device event (a frame with nothing to draw
    // waits here instead of in Swap). Returns at once in the browser, whose
    // page paces the frames.
    void WaitForEvent(float seconds);

    // Drawable size in pixels (may differ from the window size on high-DPI screens).
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsOffscreen() const { return m_offscreen; }
    // The GL driver draws on the CPU (llvmpipe, softpipe): frame budgets are wider.
    bool IsSoftwareRenderer() const { return m_software; }
    bool IsFullscreen() const { return m_fullscreen; }
    void SetFullscreen(bool on);

    // The current back buffer, top row first. Call after drawing, before Swap().
    Image ReadFrame() const;

private:
    Window() = default;
    void RefreshSize();

    void* m_window = nullptr;   // SDL_Window*
    void* m_context = nullptr;  // SDL_GLContext
    DeviceInput m_device;
    int m_width = 0;
    int m_height = 0;
    bool m_offscreen = false;
    bool m_software = false;
    bool m_fullscreen = false;
    bool m_redrawRequested = false;
};

// True when the process can reach a display (X11 or Wayland).
bool HasDisplay();

// Keeps the screen from dimming or sleeping while the game runs (the
// device's sleep time-out off), or gives it back. Remembered without a
// window, and applied to every window opened later.
void KeepScreenAwake(bool awake);
bool ScreenKeptAwake();

}  // namespace engine
