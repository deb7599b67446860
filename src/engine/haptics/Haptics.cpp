#include "engine/haptics/Haptics.h"

#include <SDL.h>

#include "engine/core/EventLog.h"

namespace engine {
namespace {

std::int64_t g_count = 0;

// Rumbles every connected controller, opening those no one has opened yet
// (they stay open; SDL counts the opens). With the game controller
// subsystem not started, as in headless runs, there are none.
void RumbleControllers() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    const int joysticks = SDL_NumJoysticks();
    for (int i = 0; i < joysticks; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (!pad) pad = SDL_GameControllerOpen(i);
        if (pad) {
            SDL_GameControllerRumble(pad, Haptics::DEFAULT_STRENGTH, Haptics::DEFAULT_STRENGTH,
                                     Haptics::DEFAULT_DURATION_MS);
        }
    }
}

}  // namespace

void Haptics::Vibrate() {
    ++g_count;
    EventLog::Write(EventLine("vibrate"));
    RumbleControllers();
}

std::int64_t Haptics::Count() { return g_count; }

void Haptics::ResetCount() { g_count = 0; }

}  // namespace engine
