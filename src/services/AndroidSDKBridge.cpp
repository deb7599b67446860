/*
 * Connects the game's delegates to the ad and social calls of a PlatformDevice. A request stores
 * its delegate and calls the device; ad events come back through the lambdas added by
 * RegisterAdHandlers, which use whichever delegate is stored at that moment. InitSdk starts the
 * cycle: once the device reports that it is initialised both ad kinds are loaded, and a hidden or
 * failed show loads the next one. The rewarded handlers share m_rewardOutstanding to tell a close
 * before the reward from one after it.
 */
#include "services/AndroidSDKBridge.h"

#include "engine/core/Log.h"
#include "services/DesktopDevice.h"

using engine::Log;

// A null device is replaced here, so Device() can dereference m_device without a test until the
// destructor resets it.
AndroidSDKBridge::AndroidSDKBridge(std::unique_ptr<PlatformDevice> device)
    : m_device(device ? std::move(device) : std::make_unique<DesktopDevice>()) {}

// The device goes first: its handlers hold this bridge.
AndroidSDKBridge::~AndroidSDKBridge() { m_device.reset(); }

// Calls back before returning; nothing is waited for.
void AndroidSDKBridge::InitBridge(SDKLifeDelegate onReady) {
    onSdkReadyDelegate = std::move(onReady);
    if (onSdkReadyDelegate) onSdkReadyDelegate();
}

// Only stores the delegates. The ad handlers read them at each event, so a call made after InitSdk
// still takes effect, and an empty delegate simply drops the load results.
void AndroidSDKBridge::InitAdEventHandlers(SDKInterstitalDelegate interstitalDelegate,
                                           SDKRewardDelegate rewardDelegate) {
    adInterstitalDelegate = std::move(interstitalDelegate);
    adRewardDelegate = std::move(rewardDelegate);
}

// With status -1 the delegate is stored but not called. On a normal first call the status goes
// from 2 to 0, is reported as true, and returns to 2.
void AndroidSDKBridge::InitSdk(SDKResultDelegate sdkDelegate) {
    initResultDelegate = std::move(sdkDelegate);
    if (tempInitStatus == -1) return;
    if (tempInitStatus != 0) {
        RegisterAdHandlers();
        // Added before InitialiseAds so that a device reporting completion from inside that call
        // already finds the handler. The first loads wait for this event.
        Device().AddInitialisedHandler([this] {
            LoadInterstital();
            LoadRewardedAd();
        });
        Device().InitialiseAds(m_sdkKey, Max_UserId);
        InitSocialSdk();
        tempInitStatus = 0;
    }
    // Without a delegate the status stays 0, so a later call that brings one skips the set-up and
    // only reports.
    if (initResultDelegate) {
        SDKResultDelegate report = initResultDelegate;  // the callback may store another
        report(tempInitStatus == 0);
        tempInitStatus = 2;
    }
}

void AndroidSDKBridge::RegisterAdHandlers() {
    PlatformDevice& d = Device();
    d.AddAdHandler(AdKind::Interstitial, AdEvent::Loaded, [this] {
        if (adInterstitalDelegate) adInterstitalDelegate(AdResult::LOADED);
    });
    d.AddAdHandler(AdKind::Interstitial, AdEvent::LoadFailed, [this] {
        if (adInterstitalDelegate) adInterstitalDelegate(AdResult::FAILED);
    });
    // A failed or closed interstitial only triggers the next load: ShowInterstital has already
    // given its caller the result.
    d.AddAdHandler(AdKind::Interstitial, AdEvent::DisplayFailed, [this] { LoadInterstital(); });
    d.AddAdHandler(AdKind::Interstitial, AdEvent::Hidden, [this] { LoadInterstital(); });
    d.AddAdHandler(AdKind::Rewarded, AdEvent::Loaded, [this] {
        if (adRewardDelegate) adRewardDelegate(AdResult::LOADED);
    });
    d.AddAdHandler(AdKind::Rewarded, AdEvent::LoadFailed, [this] {
        if (adRewardDelegate) adRewardDelegate(AdResult::FAILED);
    });
    d.AddAdHandler(AdKind::Rewarded, AdEvent::DisplayFailed, [this] { OnRewardedDisplayFailed(); });
    d.AddAdHandler(AdKind::Rewarded, AdEvent::Displayed, [] {});
    d.AddAdHandler(AdKind::Rewarded, AdEvent::Clicked, [] {});
    // Closing a rewarded ad asks for the next ad; closed before the reward it gives no result.
    d.AddAdHandler(AdKind::Rewarded, AdEvent::Hidden, [this] { OnRewardedHidden(); });
    d.AddAdHandler(AdKind::Rewarded, AdEvent::RewardReceived, [this] { OnRewardReceived(); });
}

// The activation event is sent at once when the social SDK is already up, otherwise only after its
// initialisation reports success.
void AndroidSDKBridge::InitSocialSdk() {
    PlatformDevice& d = Device();
    if (d.IsSocialInitialised()) {
        d.SendAppActivated();
        return;
    }
    d.InitialiseSocial(
        [this](bool ok) {
            Log::Info("social SDK initialised");
            if (ok) {
                Device().SendAppActivated();
            } else {
                Log::Warning("social SDK initialisation failed");
            }
        },
        [] { Log::Info("game view hidden"); });
}

void AndroidSDKBridge::OnRewardedHidden() {
    LoadRewardedAd();
    // Already false when the reward came before the close, and then there is nothing more to tell.
    if (!m_rewardOutstanding) return;
    // Cleared before the delegate runs: if the delegate starts another show, clearing it
    // afterwards would wipe the flag of the new one.
    m_rewardOutstanding = false;
    if (rewardedClosedEarlyDelegate) rewardedClosedEarlyDelegate();
}

void AndroidSDKBridge::OnRewardedDisplayFailed() {
    // Cleared so that a Hidden event after the failure is not taken for an early close.
    m_rewardOutstanding = false;
    LoadRewardedAd();
    if (rewardeVideoAdCallbackDelegate) rewardeVideoAdCallbackDelegate("", AdResult::FAILED, false);
}

// The result is given when the reward arrives and not when the ad closes; clearing the flag keeps
// OnRewardedHidden from reporting an early close afterwards.
void AndroidSDKBridge::OnRewardReceived() {
    m_rewardOutstanding = false;
    if (rewardeVideoAdCallbackDelegate) rewardeVideoAdCallbackDelegate("", AdResult::SHOWN, true);
}

// Answers at once from the stored id and token, without asking the device.
void AndroidSDKBridge::Login(SdkloginResultDelegate sdkDelegate) {
    loginResultDelegate = std::move(sdkDelegate);
    if (loginResultDelegate) loginResultDelegate(true, loginUserId, loginUserToken, "");
}

void AndroidSDKBridge::ShowRewardedVideo(const std::string& placementName,
                                         SDKRewardedVideoAdCallbackDelegate sdkDelegate) {
    // Replaces the callback of an earlier show, so late events of that show reach the new one.
    rewardeVideoAdCallbackDelegate = std::move(sdkDelegate);
    if (Device().IsAdReady(AdKind::Rewarded, AdUnit_reward)) {
        // Set before ShowAd so that events raised from inside that call already see the show as
        // unpaid.
        m_rewardOutstanding = true;
        Device().ShowAd(AdKind::Rewarded, AdUnit_reward);
        return;
    }
    if (rewardeVideoAdCallbackDelegate) {
        // A refusal on the spot carries the placement name, while results that come from device
        // events carry an empty one.
        rewardeVideoAdCallbackDelegate(placementName, AdResult::FAILED, false);
        Log::Info("rewarded video is not available");
    }
}

void AndroidSDKBridge::ShowInterstital(const std::string& placementName,
                                       SDKInterstitalAdCallbackDelegate sdkDelegate) {
    interstitalAdCallbackDelegate = std::move(sdkDelegate);
    if (Device().IsAdReady(AdKind::Interstitial, AdUnit_interstitial)) {
        Device().ShowAd(AdKind::Interstitial, AdUnit_interstitial);
        // Reported as the show starts: the caller goes on underneath the ad.
        if (interstitalAdCallbackDelegate) interstitalAdCallbackDelegate("", AdResult::SHOWN);
        return;
    }
    if (interstitalAdCallbackDelegate) interstitalAdCallbackDelegate(placementName, AdResult::FAILED);
}

void AndroidSDKBridge::LoadInterstital() { Device().LoadAd(AdKind::Interstitial, AdUnit_interstitial); }

void AndroidSDKBridge::LoadRewardedAd() { Device().LoadAd(AdKind::Rewarded, AdUnit_reward); }

void AndroidSDKBridge::ShowToast(const std::string& msg) { Device().ShowToast(msg); }

void AndroidSDKBridge::CloseGame() { Device().CloseGame(); }
