#pragma once
// The device path of the bridge: drives the advertisement mediation SDK, the
// social SDK and the publisher's login class through the PlatformDevice it
// owns. One instance, owned by the service manager (through SDKBridge); the
// handlers it registers with the device call back into it, and the device
// dies with it, so none can outlive it.
//
// Initialisation (InitSdk) registers the ad handlers, starts the ad SDK and
// the social SDK, marks the status done and reports it; the status then goes
// back to 2, so a later InitSdk runs everything again (and registers the ad
// handlers a second time).
#include <memory>
#include <string>

#include "services/PlatformDevice.h"
#include "services/SDKDelegates.h"

class AndroidSDKBridge {
public:
    // With no device, a desktop one.
    explicit AndroidSDKBridge(std::unique_ptr<PlatformDevice> device = nullptr);
    AndroidSDKBridge(const AndroidSDKBridge&) = delete;
    AndroidSDKBridge& operator=(const AndroidSDKBridge&) = delete;
    virtual ~AndroidSDKBridge();

    std::string Max_UserId = "Kestrova";
    // Configuration (services.json); empty when none was given.
    std::string AdUnit_interstitial;
    std::string AdUnit_reward;

    SDKLifeDelegate onSdkReadyDelegate;
    SDKResultDelegate initResultDelegate;
    SdkloginResultDelegate loginResultDelegate;
    SDKRewardedVideoAdCallbackDelegate rewardeVideoAdCallbackDelegate;
    SDKInterstitalAdCallbackDelegate interstitalAdCallbackDelegate;
    SDKInterstitalDelegate adInterstitalDelegate;
    SDKRewardDelegate adRewardDelegate;
    // -1 blocks initialisation; non-zero: still to do; 0: done.
    int tempInitStatus = 2;
    // Told when the player closes a rewarded ad before its reward. The ad
    // itself gives no result then; the manager uses this to take the waiting
    // indicator down. A reward that arrives after the close still pays.
    SDKLifeDelegate rewardedClosedEarlyDelegate;
    std::string loginUserId;
    std::string loginUserToken;

    PlatformDevice& Device() { return *m_device; }
    const PlatformDevice& Device() const { return *m_device; }
    // The ad SDK key (configuration). Kept out of every log line.
    void SetSdkKey(std::string key) { m_sdkKey = std::move(key); }

    void InitBridge(SDKLifeDelegate onReady);
    void InitAdEventHandlers(SDKInterstitalDelegate interstitalDelegate, SDKRewardDelegate rewardDelegate);
    void InitSdk(SDKResultDelegate sdkDelegate);
    void Login(SdkloginResultDelegate sdkDelegate);
    void ShowRewardedVideo(const std::string& placementName, SDKRewardedVideoAdCallbackDelegate sdkDelegate);
    void ShowInterstital(const std::string& placementName, SDKInterstitalAdCallbackDelegate sdkDelegate);
    void LoadInterstital();
    void LoadRewardedAd();
    void ShowToast(const std::string& msg);
    void CloseGame();

private:
    void RegisterAdHandlers();
    void InitSocialSdk();
    void OnRewardedDisplayFailed();
    void OnRewardReceived();
    void OnRewardedHidden();

    std::unique_ptr<PlatformDevice> m_device;
    std::string m_sdkKey;
    bool m_rewardOutstanding = false;  // a rewarded ad on show has not paid yet
};
