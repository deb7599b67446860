#pragma once
// The sound manager and game manager calls the cars make, in one place, so
// the car code stays free of those singletons' headers.
#include <string>

#include "engine/core/Math.h"

class CarFeedback {
public:
    // The player's sound setting.
    static bool Sound();
    // A named effect from the sound content ("impact3"), heard flat.
    static void PlayAudio(const std::string& name);
    // Loads a named effect ahead of its first play.
    static void PreloadAudio(const std::string& name);
    // A short vibration, if the player allows it.
    static void Vibrate();
};
