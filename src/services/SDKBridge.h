#pragma once
// The bridge between the game and the services of the phone.
//
// As a static facade, each operation either forwards to AndroidSDKBridge (the
// device path) or does nothing and returns a fixed value. As a component it
// sits in the start scene and renames its object "sdkBridge", the name under
// which the phone's side addresses messages to it; its message handlers do
// nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/SDKDelegates.h"

class SDKBridge final : public engine::ComponentOf<SDKBridge> {
public:
    static constexpr const char* OBJECT_NAME = "sdkBridge";

    // Forwarded to the device path.
    static void InitBridge(SDKLifeDelegate onReady);
    static void InitAdEventHandlers(SDKInterstitalDelegate interstitalDelegate, SDKRewardDelegate rewardDelegate);
    // `mustInitSuccess` is ignored: both forms run the same initialisation.
    static void InitSdk(SDKResultDelegate sdkDelegate, bool mustInitSuccess);
    static void InitSdk(SDKResultDelegate sdkDelegate);
    static void Login(SdkloginResultDelegate sdkDelegate);
    static void ShowRewardedVideo(const std::string& placementName, SDKRewardedVideoAdCallbackDelegate sdkDelegate);
    static void ShowInterstital(const std::string& placementName, SDKInterstitalAdCallbackDelegate sdkDelegate);
    static void LoadInterstital();
    static void LoadRewardedAd();
    static void ShowToast(const std::string& msg);
    static void CloseGame();
    static std::string GetConfig(const std::string& key, const std::string& defaultVal) { (void)key; return defaultVal; }
    static void TrackEvent(const std::string& eventName, const std::string& eventToken) { (void)eventName; (void)eventToken; }
    static void OpenMarketDetailPage() {}
    static void ShowPrivacyPolicy() {}
    static void Vibrate(const std::vector<long>& timings, const std::vector<int>& amplitudes, int repeat) {
        (void)timings; (void)amplitudes; (void)repeat;
    }
    static void OnApplicationPause(bool pause) { (void)pause; }

    // Fixed results.
    static int GetFlavors() { return -1; }
    static std::string GetSdkEnvironment() { return ""; }
    static std::string GetBasicInfoJson() { return ""; }
    static bool IsMobileContected() { return false; }
    static bool IsNetworkContected() { return true; }
    static bool IsAppInstalled(const std::string& packageName) { (void)packageName; return true; }
    static bool IsSubscribed(const std::string& productCode) { (void)productCode; return false; }
    static int GetNotchHeight() { return 0; }
    static void Logout() {}
    static void RateUs() {}
    static void ShowExitDialog() {}
    static void ShowOfferwall() {}
    static void CreateBanner() {}
    static void DestroyBanner() {}
    static void Mailto() {}
    static void ShowWebDialog() {}
    static void ShowTermsOfService() {}
    static void CancelVibrate() {}
    static void SetOnCutoutChangeDelegate() {}
    static void SetUserProperty() {}
    static void OnCreateRoleFail() {}
    static void OnLoginServerFail() {}
    static void SharePicture() {}

    // Starts on `host` a routine that waits `delaySeconds` of game time and then runs `action` once.
    static void StartCoroutine(engine::Component& host, std::function<void()> action, float delaySeconds);
    static engine::Routine DelayToInvokeDo(std::function<void()> action, float delaySeconds);

    // Once, when added: takes the name the phone's messages are sent to.
    void OnCreate() override;
};
