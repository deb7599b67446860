#pragma once
// The one place the executable creates the game's singletons, once per
// launch, after the profile store is open, the random source is seeded and
// the engine with its modules exists, and before the first scene loads.
// Every singleton keeps its Instance accessor (which would still create it
// on a first access); creating them here, in a fixed order, means no service
// and no surviving scene object appears in the middle of a frame because
// something happened to read its accessor first. A new service is added to
// CreateAll, at the step its comment names.
#include "services/ServiceConfig.h"
#include "services/ServiceOptions.h"

class Singletons {
public:
    // `services` and `servicesConfig`: the device --ads and --login chose, and services.json.
    static void CreateAll(const ServiceOptions& services, const ServiceConfig& servicesConfig);
};
