#pragma once
// The bridge between the game and the services of the phone, as the service
// manager sees it. The operations that reach the phone are the device path's
// (AndroidSDKBridge, inherited as they are); the ones below do nothing on a
// phone and return a fixed value. The manager owns the one instance; the
// start scene's object that the phone's messages are addressed to is
// SDKBridgeReceiver.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/AndroidSDKBridge.h"
#include "services/SDKDelegates.h"

class SDKBridge final : public AndroidSDKBridge {
public:
    using AndroidSDKBridge::AndroidSDKBridge;

    using AndroidSDKBridge::InitSdk;
    // `mustInitSuccess` is ignored: both forms run the same initialisation.
    void InitSdk(SDKResultDelegate sdkDelegate, bool mustInitSuccess) {
        (void)mustInitSuccess;
        InitSdk(std::move(sdkDelegate));
    }
    // Operations that do nothing on a phone (the first returns its default).
    static std::string GetConfig(const std::string& key, const std::string& defaultVal) { (void)key; return defaultVal; }
    static void TrackEvent(const std::string& eventName, const std::string& eventToken) { (void)eventName; (void)eventToken; }
    static void OpenMarketDetailPage() {}
    static void ShowPrivacyPolicy() {}
    static void Vibrate(const std::vector<long>& timings, const std::vector<int>& amplitudes, int repeat) {
        (void)timings; (void)amplitudes; (void)repeat;
    }
    static void OnApplicationPause(bool pause) { (void)pause; }

    // Fixed results, the same on every platform.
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
};
