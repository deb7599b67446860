#pragma once
// The device path of the bridge: drives the advertisement mediation SDK, the
// social SDK and the publisher's login class through the PlatformDevice that
// start-up installed. All state is static and lives for the whole process.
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
    static inline std::string Max_UserId = "Kestrova";
    // Configuration (services.json); empty when none was given.
    static inline std::string AdUnit_interstitial;
    static inline std::string AdUnit_reward;

    static inline SDKLifeDelegate onSdkReadyDelegate;
    static inline SDKResultDelegate initResultDelegate;
    static inline SdkloginResultDelegate loginResultDelegate;
    static inline SDKRewardedVideoAdCallbackDelegate rewardeVideoAdCallbackDelegate;
    static inline SDKInterstitalAdCallbackDelegate interstitalAdCallbackDelegate;
    static inline SDKInterstitalDelegate adInterstitalDelegate;
    static inline SDKRewardDelegate adRewardDelegate;
    // -1 blocks initialisation; non-zero: still to do; 0: done.
    static inline int tempInitStatus = 2;
    // Told when the player closes a rewarded ad before its reward. The ad
    // itself gives no result then; the manager uses this to take the waiting
    // indicator down. A reward that arrives after the close still pays.
    static inline SDKLifeDelegate rewardedClosedEarlyDelegate;
    static inline std::string loginUserId;
    static inline std::string loginUserToken;

    // The device every call goes to; a desktop device until start-up installs another.
    static void SetDevice(std::unique_ptr<PlatformDevice> device);
    static PlatformDevice& Device();
    // The ad SDK key (configuration). Kept out of every log line.
    static void SetSdkKey(std::string key);
    // Back to the state of a fresh process, with a desktop device (tests).
    static void Reset();

    static void InitBridge(SDKLifeDelegate onReady);
    static void InitAdEventHandlers(SDKInterstitalDelegate interstitalDelegate, SDKRewardDelegate rewardDelegate);
    static void InitSdk(SDKResultDelegate sdkDelegate);
    static void Login(SdkloginResultDelegate sdkDelegate);
    static void ShowRewardedVideo(const std::string& placementName, SDKRewardedVideoAdCallbackDelegate sdkDelegate);
    static void ShowInterstital(const std::string& placementName, SDKInterstitalAdCallbackDelegate sdkDelegate);
    static void LoadInterstital();
    static void LoadRewardedAd();
    static void ShowToast(const std::string& msg);
    static void CloseGame();

private:
    static void RegisterAdHandlers();
    static void InitSocialSdk();
    static void OnRewardedDisplayFailed();
    static void OnRewardReceived();
    static void OnRewardedHidden();

    static inline std::unique_ptr<PlatformDevice> s_device;
    static inline std::string s_sdkKey;
    static inline bool s_rewardOutstanding = false;  // a rewarded ad on show has not paid yet
};
