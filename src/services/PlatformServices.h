#pragma once
// Start-up of the services: installs the device the command line chose,
// hands the configuration to the bridge and the manager, and creates the
// overlay and the manager (both survive scene loads). Call once, after the
// engine exists and before the first scene loads.
#include <memory>
#include <string>

#include "services/PlatformDevice.h"
#include "services/ServiceConfig.h"
#include "services/ServiceOptions.h"

class SDKMgr;

class PlatformServices {
public:
    static SDKMgr* Start(const ServiceOptions& options, const ServiceConfig& config);
    // The device for `options`; the simulated one draws its seed from the game's random source.
    static std::unique_ptr<PlatformDevice> MakeDevice(const ServiceOptions& options);
    static void Configure(const ServiceConfig& config);
};
