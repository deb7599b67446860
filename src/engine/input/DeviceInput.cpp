/*
 * Translates SDL events into calls on Input and keeps the list of gamepads it has opened. Pump()
 * empties the queue in order, so a press and a release that arrive between two frames both leave
 * their edge. Positions are converted to drawable pixels on the way, and news about the window
 * itself is returned rather than written to Input. Device events open and close the gamepads,
 * whose buttons then reach the same loop.
 */
#include "engine/input/DeviceInput.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// Keys outside this list give nullopt and are dropped by HandleKey(). The phone's back key maps to
// Escape, which is what Input::BackPressed() looks at.
std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_F11: return Key::F11;
        case SDLK_F3: return Key::F3;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

void HandleKey(const SDL_KeyboardEvent& e, Input& input) {
    const auto key = KeyFromSdl(e.keysym.sym);
    if (!key) return;
    const bool down = e.type == SDL_KEYDOWN;
    input.SetKey(*key, down);
    // The space bar is both a key and a pointer holder. Auto-repeat is skipped for the pointer:
    // after a focus loss has dropped all holders, a repeat of the still-pressed bar would
    // otherwise press the pointer again without a new stroke.
    if (*key == Key::Space && e.repeat == 0) {
        if (down) input.Press(PointerHolder::SpaceBar);
        else input.Release(PointerHolder::SpaceBar);
    }
}

void HandleWindowEvent(const SDL_WindowEvent& e, Input& input, WindowEvents& out) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: input.SetFocus(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: input.SetFocus(true); break;
        // A hidden browser page (another tab, the phone's home screen) counts as a lost focus.
        case SDL_WINDOWEVENT_HIDDEN: input.SetFocus(false); break;
        // Undoes the focus loss set by HIDDEN, and also asks for a redraw because the old picture
        // may be gone.
        case SDL_WINDOWEVENT_SHOWN:
            input.SetFocus(true);
            out.exposed = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED: out.exposed = true; break;
        // SDL can send both events for one resize; they set the same flag, so the caller sees a
        // single change per Pump().
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: out.resized = true; break;
        default: break;
    }
}

}  // namespace

DeviceInput::~DeviceInput() {
    // Each entry balances one SDL_GameControllerOpen() made in OpenGamepad().
    for (void* pad : m_gamepads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

WindowEvents DeviceInput::Pump(Input& input, Vec2 windowSize, Vec2 drawableSize) {
    WindowEvents out;
    // Scale from window units to pixels: an 800x600 window with a 1600x1200 drawable gives 2, so a
    // mouse at (100,50) becomes (200,100). The lower bound of 1 avoids dividing by zero when the
    // window has no size.
    const Vec2 pixelsPerUnit = drawableSize / glm::max(windowSize, Vec2(1.0f));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: input.RequestQuit(); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window, input, out); break;
            case SDL_APP_WILLENTERBACKGROUND: input.SetFocus(false); break;
            case SDL_APP_DIDENTERFOREGROUND: input.SetFocus(true); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: HandleKey(e.key, input); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events too; skip SDL's mouse copy of them.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                // The pointer moves before the press, so whoever sees the down edge also finds the
                // position of this click.
                input.MovePointer(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * pixelsPerUnit);
                if (e.type == SDL_MOUSEBUTTONDOWN) input.Press(PointerHolder::Mouse);
                else input.Release(PointerHolder::Mouse);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    input.MovePointer(Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * pixelsPerUnit);
                }
                break;
            case SDL_FINGERDOWN:
                // Finger positions are fractions of the window, so they are multiplied by the
                // drawable size directly: 0.25 across 1600 pixels is 400. The finger id lets Input
                // follow several touches at once.
                input.TouchDown(static_cast<std::int64_t>(e.tfinger.fingerId),
                                Vec2(e.tfinger.x, e.tfinger.y) * drawableSize);
                break;
            case SDL_FINGERMOTION:
                input.TouchMoved(static_cast<std::int64_t>(e.tfinger.fingerId),
                                 Vec2(e.tfinger.x, e.tfinger.y) * drawableSize);
                break;
            case SDL_FINGERUP: input.TouchUp(static_cast<std::int64_t>(e.tfinger.fingerId)); break;
            // SDL gives a device index in the added event but an instance id in the removed one,
            // so the two calls take different kinds of number.
            case SDL_CONTROLLERDEVICEADDED: OpenGamepad(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: CloseGamepad(e.cdevice.which); break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.Press(PointerHolder::GamepadA);
                // Back and B both stand in for Escape, so they trigger BackPressed() too.
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK || e.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                    input.SetKey(Key::Escape, true);
                }
                break;
            case SDL_CONTROLLERBUTTONUP:
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.Release(PointerHolder::GamepadA);
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK || e.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                    input.SetKey(Key::Escape, false);
                }
                break;
            default: break;
        }
    }
    return out;
}

void DeviceInput::OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(Str("gamepad ", deviceIndex, " could not be opened: ", SDL_GetError()));
        return;
    }
    m_gamepads.push_back(pad);
    Log::Info(Str("gamepad connected: ", SDL_GameControllerName(pad)));
}

void DeviceInput::CloseGamepad(int instanceId) {
    // Searches by instance id because that stays with a pad while it is connected, whereas device
    // indexes shift as others come and go.
    const auto it = std::find_if(m_gamepads.begin(), m_gamepads.end(), [instanceId](void* p) {
        SDL_Joystick* joy = SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(p));
        return SDL_JoystickInstanceID(joy) == instanceId;
    });
    // A pad that could not be opened was never put in the list, so there is nothing to close.
    if (it == m_gamepads.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(*it));
    m_gamepads.erase(it);
}

}  // namespace engine
