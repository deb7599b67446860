#pragma once
// Start-up of the services: creates the service manager (it survives scene
// loads) and installs in it the device the command line chose, with the
// configuration. Call once, after the engine exists and before the first
// scene loads. What the services show is drawn by ui/services, which the
// caller attaches to the manager's device.
#include <cstdint>
#include <memory>

#include "services/PlatformDevice.h"
#include "services/ServiceConfig.h"
#include "services/ServiceOptions.h"

class SDKMgr;

class PlatformServices {
public:
    static SDKMgr* Start(const ServiceOptions& options, const ServiceConfig& config);
    // The device for `options`; a simulated one draws from its own stream, seeded by `seed`.
    static std::unique_ptr<PlatformDevice> MakeDevice(const ServiceOptions& options, std::uint32_t seed);
    // The services' stream seed for a game seed. Derived, never drawn: the
    // race's random source gives the same race whatever the services do.
    static std::uint32_t ServiceSeed(std::uint64_t gameSeed);
};
