#pragma once
// Callback types between the game, the service manager and the bridge, and
// the result codes they carry.
//
// Result codes (`callbackType`):
//   1  an ad of that kind finished loading (load results only)
//   2  the ad could not be loaded, is not ready, or failed to display
//   3  the ad was shown: a rewarded ad when the reward is granted (rewarded =
//      true); an interstitial as soon as its show starts, before it closes
#include <functional>
#include <string>

namespace AdResult {
constexpr int LOADED = 1;
constexpr int FAILED = 2;
constexpr int SHOWN = 3;
}  // namespace AdResult

using SDKLifeDelegate = std::function<void()>;
using SDKResultDelegate = std::function<void(bool result)>;
using SdkloginResultDelegate =
    std::function<void(bool result, const std::string& userId, const std::string& token, const std::string& desc)>;
using SDKInterstitalDelegate = std::function<void(int callbackType)>;
using SDKRewardDelegate = std::function<void(int callbackType)>;
using SDKRewardedVideoAdCallbackDelegate =
    std::function<void(const std::string& placementName, int callbackType, bool rewarded)>;
using SDKInterstitalAdCallbackDelegate = std::function<void(const std::string& placementName, int callbackType)>;
using LoginDelegate = std::function<void(bool result)>;
