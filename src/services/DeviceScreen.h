#pragma once
// What a device puts on the screen by itself. A phone draws its own toasts
// and advertisements; the simulated device has them drawn by the game's
// interface (ui/services: ServiceOverlay listens here), so the services
// themselves draw nothing. Listeners keep the connections they get.
#include <functional>
#include <string>

#include "foundation/Signal.h"

// A full-screen advertisement that has begun.
struct AdOnScreen {
    float lengthSeconds = 0.0f;
    float startTime = 0.0f;       // unscaled game time it began
    std::function<void()> close;  // what its close button does
};

class DeviceScreen {
public:
    Signal<const std::string&> OnToast;   // a short notice, shown for the long duration
    Signal<const AdOnScreen&> OnAdShown;  // an advertisement covers the screen
    Signal<> OnAdHidden;                  // it has gone
};
