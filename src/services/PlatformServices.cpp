/*
 * Chooses a device from the ads option and installs it in the service manager together with the
 * configuration. Start derives a service seed from the game's current seed and hands it to
 * MakeDevice, where only the simulated devices use it.
 */
#include "services/PlatformServices.h"

#include "engine/core/Random.h"
#include "services/DesktopDevice.h"
#include "services/NoSdkDevice.h"
#include "services/SDKMgr.h"
#include "services/SimulatedDevice.h"

std::uint32_t PlatformServices::ServiceSeed(std::uint64_t gameSeed) {
    // splitmix64 of the seed moved by a constant of our own, so the stream is
    // unrelated to the race's even though both come from one seed
    std::uint64_t z = gameSeed + 0x5345525649434553ull + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The upper half of the mixed 64-bit value becomes the seed, so equal game seeds give equal
    // service seeds.
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

std::unique_ptr<PlatformDevice> PlatformServices::MakeDevice(const ServiceOptions& options, std::uint32_t seed) {
    switch (options.ads) {
        case AdsMode::Instant: return std::make_unique<DesktopDevice>();
        case AdsMode::NoSdk: return std::make_unique<NoSdkDevice>();
        case AdsMode::None: {
            // Changed in a copy: only fill differs from the Simulated case, while the login option
            // and the seed are passed on alike.
            SimulatedAdSettings never = options.simulated;
            never.fill = 0.0f;
            return std::make_unique<SimulatedDevice>(never, options.login, seed);
        }
        case AdsMode::Simulated:
            return std::make_unique<SimulatedDevice>(options.simulated, options.login, seed);
    }
    // Reached only when ads holds a value outside the cases above.
    return std::make_unique<DesktopDevice>();
}

SDKMgr* PlatformServices::Start(const ServiceOptions& options, const ServiceConfig& config) {
    SDKMgr* manager = SDKMgr::Instance();
    // Without a manager no device is made, and the caller gets null.
    if (manager) manager->Install(MakeDevice(options, ServiceSeed(engine::Random::CurrentSeed())), config, options);
    return manager;
}
