// SDL, opened when the game first calls it instead of linked. Linked, SDL
// and the forty-odd libraries it needs (X11, Wayland, PulseAudio and theirs)
// are mapped and bound at every start-up, about 10 M instructions and a few
// milliseconds, for a library a headless run never calls.
//
// Each SDL function the engine uses is defined here with SDL's own
// declaration (so the compiler checks the signature) and forwards to the
// library's, looked up on its first call. Without the library every call
// fails the way SDL reports failure (SDL_InitSubSystem returns -1 and
// SDL_GetError says why), so the window says it cannot open and a headless
// run goes on. A function the engine starts to use needs a line here too:
// the link fails until it has one.
#ifdef KESTROVA_OPEN_ON_FIRST_USE
#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <string>

namespace {

constexpr const char* LIBRARY = "libSDL2-2.0.so.0";

struct Library {
    void* handle = nullptr;
    std::string error;  // why it could not be opened
};

std::atomic<bool> opened{false};  // set once the library has been asked for

const Library& Sdl() {
    static const Library library = [] {
        opened = true;
        Library l;
        l.handle = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!l.handle) {
            const char* why = dlerror();
            l.error = std::string(LIBRARY) + " could not be loaded: " + (why ? why : "unknown error");
        }
        return l;
    }();
    return library;
}

template <class F>
F Find(const char* name) {
    const Library& l = Sdl();
    return l.handle ? reinterpret_cast<F>(dlsym(l.handle, name)) : nullptr;
}

}  // namespace

// A function returning `fallback` when SDL (or the function) is missing.
#define SDL_FORWARD(ret, name, params, args, fallback)            \
    extern "C" ret SDLCALL name params {                          \
        static const auto f = Find<ret(SDLCALL*) params>(#name);  \
        if (!f) return fallback;                                  \
        return f args;                                            \
    }
#define SDL_FORWARD_VOID(name, params, args)                      \
    extern "C" void SDLCALL name params {                         \
        static const auto f = Find<void(SDLCALL*) params>(#name); \
        if (f) f args;                                            \
    }
// Questions about what has been started, and undoing it, need no library
// while none is open: nothing can have been started.
#define SDL_FORWARD_IF_OPEN(ret, name, params, args, fallback)    \
    extern "C" ret SDLCALL name params {                          \
        if (!opened) return fallback;                             \
        static const auto f = Find<ret(SDLCALL*) params>(#name);  \
        if (!f) return fallback;                                  \
        return f args;                                            \
    }
#define SDL_FORWARD_VOID_IF_OPEN(name, params, args)              \
    extern "C" void SDLCALL name params {                         \
        if (!opened) return;                                      \
        static const auto f = Find<void(SDLCALL*) params>(#name); \
        if (f) f args;                                            \
    }

SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
SDL_FORWARD_VOID_IF_OPEN(SDL_QuitSubSystem, (Uint32 flags), (flags))
SDL_FORWARD_IF_OPEN(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)
SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)

extern "C" const char* SDLCALL SDL_GetError(void) {
    static const auto f = Find<const char*(SDLCALL*)(void)>("SDL_GetError");
    if (f) return f();
    const std::string& error = Sdl().error;
    return error.empty() ? "SDL_GetError is missing from libSDL2-2.0.so.0" : error.c_str();
}

SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
SDL_FORWARD(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout), 0)
SDL_FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event), -1)  // the tests' input
SDL_FORWARD_VOID(SDL_FlushEvents, (Uint32 minType, Uint32 maxType), (minType, maxType))
SDL_FORWARD_VOID(SDL_AddEventWatch, (SDL_EventFilter filter, void* userdata), (filter, userdata))
SDL_FORWARD_VOID_IF_OPEN(SDL_DelEventWatch, (SDL_EventFilter filter, void* userdata), (filter, userdata))
SDL_FORWARD_VOID(SDL_StartTextInput, (void), ())
SDL_FORWARD_VOID_IF_OPEN(SDL_StopTextInput, (void), ())
SDL_FORWARD_VOID(SDL_DisableScreenSaver, (void), ())
SDL_FORWARD_VOID(SDL_EnableScreenSaver, (void), ())

SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
            (title, x, y, w, h, flags), nullptr)
SDL_FORWARD_VOID(SDL_DestroyWindow, (SDL_Window * window), (window))
SDL_FORWARD_VOID(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags), -1)
SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
SDL_FORWARD_VOID(SDL_GL_DeleteContext, (SDL_GLContext context), (context))
SDL_FORWARD(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context), -1)
SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
SDL_FORWARD_VOID(SDL_GL_SwapWindow, (SDL_Window * window), (window))
SDL_FORWARD_VOID(SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))

SDL_FORWARD(int, SDL_NumJoysticks, (void), (), 0)
SDL_FORWARD(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index), SDL_FALSE)
SDL_FORWARD(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int device_index), (device_index), -1)
SDL_FORWARD(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick), -1)
SDL_FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index), nullptr)
SDL_FORWARD_VOID(SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
SDL_FORWARD(SDL_GameController*, SDL_GameControllerFromInstanceID, (SDL_JoystickID joyid), (joyid), nullptr)
SDL_FORWARD(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * gamecontroller), (gamecontroller),
            nullptr)
SDL_FORWARD(const char*, SDL_GameControllerName, (SDL_GameController * gamecontroller), (gamecontroller), nullptr)
SDL_FORWARD(int, SDL_GameControllerRumble,
            (SDL_GameController * gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble,
             Uint32 duration_ms),
            (gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms), -1)

#endif
