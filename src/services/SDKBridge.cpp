#include "services/SDKBridge.h"

#include "engine/core/GameObject.h"
#include "services/AndroidSDKBridge.h"

void SDKBridge::InitBridge(SDKLifeDelegate onReady) { AndroidSDKBridge::InitBridge(std::move(onReady)); }

void SDKBridge::InitAdEventHandlers(SDKInterstitalDelegate interstitalDelegate, SDKRewardDelegate rewardDelegate) {
    AndroidSDKBridge::InitAdEventHandlers(std::move(interstitalDelegate), std::move(rewardDelegate));
}

void SDKBridge::InitSdk(SDKResultDelegate sdkDelegate, bool mustInitSuccess) {
    (void)mustInitSuccess;
    AndroidSDKBridge::InitSdk(std::move(sdkDelegate));
}

void SDKBridge::InitSdk(SDKResultDelegate sdkDelegate) { AndroidSDKBridge::InitSdk(std::move(sdkDelegate)); }

void SDKBridge::Login(SdkloginResultDelegate sdkDelegate) { AndroidSDKBridge::Login(std::move(sdkDelegate)); }

void SDKBridge::ShowRewardedVideo(const std::string& placementName, SDKRewardedVideoAdCallbackDelegate sdkDelegate) {
    AndroidSDKBridge::ShowRewardedVideo(placementName, std::move(sdkDelegate));
}

void SDKBridge::ShowInterstital(const std::string& placementName, SDKInterstitalAdCallbackDelegate sdkDelegate) {
    AndroidSDKBridge::ShowInterstital(placementName, std::move(sdkDelegate));
}

void SDKBridge::LoadInterstital() { AndroidSDKBridge::LoadInterstital(); }

void SDKBridge::LoadRewardedAd() { AndroidSDKBridge::LoadRewardedAd(); }

void SDKBridge::ShowToast(const std::string& msg) { AndroidSDKBridge::ShowToast(msg); }

void SDKBridge::CloseGame() { AndroidSDKBridge::CloseGame(); }

void SDKBridge::StartCoroutine(engine::Component& host, std::function<void()> action, float delaySeconds) {
    host.StartRoutine(DelayToInvokeDo(std::move(action), delaySeconds));
}

engine::Routine SDKBridge::DelayToInvokeDo(std::function<void()> action, float delaySeconds) {
    co_await engine::WaitForSeconds{delaySeconds};
    if (action) action();
}

void SDKBridge::OnCreate() { Object().SetName(OBJECT_NAME); }
