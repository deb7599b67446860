#include "services/PlatformServices.h"

#include "engine/core/Random.h"
#include "services/AndroidSDKBridge.h"
#include "services/DesktopDevice.h"
#include "services/NoSdkDevice.h"
#include "services/SDKMgr.h"
#include "services/ServiceOverlay.h"
#include "services/SimulatedDevice.h"

std::unique_ptr<PlatformDevice> PlatformServices::MakeDevice(const ServiceOptions& options) {
    switch (options.ads) {
        case AdsMode::Instant: return std::make_unique<DesktopDevice>();
        case AdsMode::NoSdk: return std::make_unique<NoSdkDevice>();
        case AdsMode::None: {
            SimulatedAdSettings never = options.simulated;
            never.fill = 0.0f;
            return std::make_unique<SimulatedDevice>(never, options.login, engine::Random::NextUInt());
        }
        case AdsMode::Simulated:
            return std::make_unique<SimulatedDevice>(options.simulated, options.login, engine::Random::NextUInt());
    }
    return std::make_unique<DesktopDevice>();
}

void PlatformServices::Configure(const ServiceConfig& config) {
    AndroidSDKBridge::AdUnit_interstitial = config.interstitialAdUnit;
    AndroidSDKBridge::AdUnit_reward = config.rewardedAdUnit;
    AndroidSDKBridge::SetSdkKey(config.sdkKey);
    SDKMgr::policyUrl = config.policyUrl;
}

SDKMgr* PlatformServices::Start(const ServiceOptions& options, const ServiceConfig& config) {
    AndroidSDKBridge::SetDevice(MakeDevice(options));
    Configure(config);
    SDKMgr::noSdk = options.ads == AdsMode::NoSdk;
    if (!ServiceOverlay::Current()) ServiceOverlay::Create();
    return SDKMgr::Instance();
}
