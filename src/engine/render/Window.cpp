/*
 * Opens an SDL window with a current GL context and handles its input, presentation and frame
 * capture. Window::Open follows the order SDL and GL demand: driver hint, video start, context
 * attributes, window, context, then the GL queries that need the context current. m_width and
 * m_height cache the drawable size in pixels; RefreshSize renews them after a resize or a
 * full-screen switch, and PollEvents and ReadFrame rely on them. The keep-awake wish lives outside
 * any window and is applied again by each successful Open.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {
namespace {

SDL_Window* AsSdl(void* w) { return static_cast<SDL_Window*>(w); }

// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL uses these attributes when it creates the window and context, so they must be set after the
// video system starts and before SDL_CreateWindow.
void RequestContext() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#if defined(__EMSCRIPTEN__)
    // WebGL refuses to resolve the multisampled frame into a back buffer
    // without alpha, and the canvas would stay black.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#endif
}

}  // namespace

bool HasDisplay() {
#if defined(__EMSCRIPTEN__)
    return true;  // the page's canvas
#else
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
#endif
}

namespace {
bool g_keepAwake = false;

void ApplyKeepAwake() {
    // Before video starts there is nothing to apply, and the wish just waits in g_keepAwake. The
    // false case below needs its call too, since SDL turns the screen saver off by default.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (g_keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}
}  // namespace

void KeepScreenAwake(bool awake) {
    g_keepAwake = awake;
    ApplyKeepAwake();
}

bool ScreenKeptAwake() { return g_keepAwake; }

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    // An explicit SDL_VIDEODRIVER is the user's choice; otherwise no display
    // means offscreen when allowed, else a plain refusal.
    bool offscreen = false;
    if (!HasDisplay() && !EnvSet("SDL_VIDEODRIVER")) {
        if (!options.allowOffscreen) {
            return fail("no display found (DISPLAY is not set): run under a display, e.g. 'xvfb-run -a kestrova', "
                        "or use --headless");
        }
        // Has to come before SDL_InitSubSystem, which is where SDL picks its driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        offscreen = true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        return fail(Str("could not start the video system: ", SDL_GetError()));
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Catches a user who chose the offscreen driver through SDL_VIDEODRIVER, so that window is
    // hidden and kept out of full screen as well.
    offscreen = offscreen || (driver && std::strcmp(driver, "offscreen") == 0);

    RequestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden || offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Created only after SDL has started, because the destructor quits those subsystems. From here
    // on a failed return destroys the half-built window, and the destructor skips handles that are
    // still null.
    std::unique_ptr<Window> window(new Window());
    window->m_offscreen = offscreen;
    window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (!window->m_window) return fail(Str("could not open a window: ", SDL_GetError()));
    window->m_context = SDL_GL_CreateContext(AsSdl(window->m_window));
    if (!window->m_context) return fail(Str("could not create an OpenGL context (3.3, or GLES 3.0 on phones and the web): ", SDL_GetError()));
    if (SDL_GL_MakeCurrent(AsSdl(window->m_window), window->m_context) != 0) {
        return fail(Str("could not use the OpenGL context: ", SDL_GetError()));
    }
    // -1 asks for adaptive vsync, where a late frame is shown at once instead of waiting for
    // another refresh; if that is refused, plain vsync is requested.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    ApplyKeepAwake();
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    window->m_fullscreen = options.fullscreen && !offscreen;
    const std::string glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->m_software = glRenderer.find("llvmpipe") != std::string::npos ||
                         glRenderer.find("softpipe") != std::string::npos ||
                         glRenderer.find("Software") != std::string::npos;
    window->RefreshSize();
    Log::Info(Str("window ", window->m_width, "x", window->m_height, offscreen ? " (offscreen)" : "", ", GL ",
                  reinterpret_cast<const char*>(glGetString(GL_VERSION)), ", ",
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    return window;
}

// The context goes before its window. The subsystem flags match those in Open, because SDL counts
// starts and quits.
Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(AsSdl(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void Window::PollEvents(Input& input) {
    int w = 0, h = 0;
    SDL_GetWindowSize(AsSdl(m_window), &w, &h);
    const WindowEvents events = m_device.Pump(input, Vec2(static_cast<float>(w), static_cast<float>(h)),
                                              Vec2(static_cast<float>(m_width), static_cast<float>(m_height)));
    if (events.resized) RefreshSize();
    if (events.resized || events.exposed) m_redrawRequested = true;
    // Read after Pump, so that a press delivered in this call counts.
    if (input.KeyWentDown(Key::F11)) SetFullscreen(!m_fullscreen);
}

void Window::Swap() { SDL_GL_SwapWindow(AsSdl(m_window)); }

bool Window::TakeRedrawRequest() { return std::exchange(m_redrawRequested, false); }

void Window::WaitForEvent(float seconds) {
#ifdef __EMSCRIPTEN__
    (void)seconds;
#else
    // Truncates to whole milliseconds, so 0.0005 s becomes 0 and returns at once. The null event
    // pointer leaves the event queued for the next PollEvents.
    const int ms = static_cast<int>(seconds * 1000.0f);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
#endif
}

void Window::SetFullscreen(bool on) {
    if (m_offscreen || on == m_fullscreen) return;
    if (SDL_SetWindowFullscreen(AsSdl(m_window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(Str("could not switch full screen: ", SDL_GetError()));
        return;
    }
    // Reached only when SDL made the switch; after a failure the old value stands and the next F11
    // tries the same change again.
    m_fullscreen = on;
    m_redrawRequested = true;
    RefreshSize();
}

void Window::RefreshSize() { SDL_GL_GetDrawableSize(AsSdl(m_window), &m_width, &m_height); }

Image Window::ReadFrame() const {
    Image image;
    image.width = m_width;
    image.height = m_height;
    image.rgba.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    // The default framebuffer stays bound for reading afterwards, so a caller reading from another
    // one must bind it again.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom.
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Each pass swaps a pair, so half the height is enough: with 5 rows, 0 and 4, then 1 and 3,
    // while row 2 stays put.
    for (int y = 0; y < m_height / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + row * y;
        std::uint8_t* b = image.rgba.data() + row * (m_height - 1 - y);
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    // Alpha in the back buffer is whatever drawing left there, so the picture is made opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
