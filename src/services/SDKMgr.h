#pragma once
// The one place through which the game reaches advertisements, login and the
// few device services it uses. A component on an object that survives scene
// loads, created at start-up; reached through Instance().
//
// It hides three cases from the game: a phone (the device path of the bridge),
// desktop mode and no-SDK mode. In the last two, advertisements succeed at
// once without being shown and most other services do nothing.
//
// Advertisements: each request notifies "showOrHideWait" 1, and 0 when the
// result comes back. Rewarded requests are tracked at most once per 5 s of
// game time. Load failures retry after 2, 4, 8, 16, 32, then 64 s; a load
// resets the wait.
//
// Login (doLogin) runs through LoginPhase:
//   Idle --doLogin--> WaitingForCheck     the start-up "already logged in?" is unanswered
//                     WaitingForLogin     not logged in: the publisher's login is asked
//                     Idle (one callback) logged in, or desktop and no-SDK modes
//   WaitingForCheck --CheckLoginCallback--> WaitingForLogin, or Idle (callback true)
//   WaitingForLogin --LoginCallback--> WaitingForPolicy (refused, first pass), or Idle (one callback)
//   WaitingForPolicy --the policy answer--> Idle: one callback, or none when the
//                     policy says the player must stay on the start screen
// A doLogin outside Idle is ignored; a publisher's answer outside its phase too.
//
// All of its state is the instance's: a fresh manager is a fresh process's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Signal.h"
#include "foundation/SingletonMono.h"
#include "services/PolicyRequest.h"
#include "services/SDKBridge.h"
#include "services/SDKDelegates.h"
#include "services/ServiceConfig.h"
#include "services/ServiceOptions.h"

class SDKMgr final : public SingletonMono<SDKMgr> {
public:
    static constexpr const char* GAME_NAME = "Kestrova";
    static constexpr const char* VIDEO_UNAVAILABLE = "Video unavailable. Please try again later.";
    static constexpr const char* VIDEO_CLOSED_EARLY = "Watch the whole video to get the reward.";
    // What the build's own verification answers: the success mark "1" at index 10.
    static constexpr const char* VERIFICATION_ANSWER = "{\"result\":1,\"msg\":\"ok\"}";
    static constexpr std::size_t VERIFICATION_MARK_INDEX = 10;
    static constexpr int MAX_FAILED_VERIFICATIONS = 2;  // "noNet" once num exceeds it
    static constexpr float TRACK_DEBOUNCE_SECONDS = 5.0f;
    static constexpr float INIT_DELAY_SECONDS = 1.0f;
    static constexpr int MAX_BACKOFF_EXPONENT = 6;  // waits top out at 2^6 = 64 s
    static constexpr const char* CREATE_ROLE_KEY = "CREATEROLE";
    // Where a run must repeat, the policy's answer is taken this many frames
    // after the request (0.5 s at the fixed frame time), waiting for it then
    // if it is not in yet.
    static constexpr int POLICY_ANSWER_FRAMES = 30;

    enum class LoginPhase { Idle, WaitingForCheck, WaitingForLogin, WaitingForPolicy };
    // The answer to the start-up "already logged in?" query.
    enum class LoginCheck { Pending, LoggedIn, NotLoggedIn };

    bool noSdk = false;
    int retryAttemptInterstitial = 0;
    int retryAttemptReward = 0;
    float lastClickTime = -6.0f;  // game time of the last tracked rewarded request
    SDKRewardedVideoAdCallbackDelegate OnVideoCallBack;
    SDKInterstitalAdCallbackDelegate OnInterstitalCallBack;
    // A rewarded ad was closed before its reward: it gives no result, so a
    // caller that waits for one listens here to stop waiting.
    Signal<> OnRewardedEndedEarly;
    // Base address of the policy endpoint (configuration); empty: none.
    std::string policyUrl;
    int num = 0;  // failed login verifications

    // The device `options` chose, with the configuration; call before the
    // first frame (start-up reaches the device in OnStart).
    void Install(std::unique_ptr<PlatformDevice> device, const ServiceConfig& config, const ServiceOptions& options);
    SDKBridge& Bridge() { return *m_bridge; }
    PlatformDevice& Device() { return m_bridge->Device(); }

    LoginPhase Phase() const { return m_phase; }
    bool LoginProcessing() const { return m_phase != LoginPhase::Idle; }

    // Seconds to wait before the next load after `counter` failures in a row.
    static float RetryDelay(int counter);

    // Called by the game.
    void ShowRewardedVideo(const std::string& placementName, SDKRewardedVideoAdCallbackDelegate sdkDelegate);
    void ShowInterstital(const std::string& placementName, SDKInterstitalAdCallbackDelegate sdkDelegate);
    void doLogin(LoginDelegate callback, bool isFirstPage);

    // Device services, forwarded to the bridge unless in desktop or no-SDK mode.
    void TrackEvent(const std::string& eventName, const std::string& eventToken);
    void TrackEvent(const std::string& eventName);
    void ShowToast(const std::string& str);
    void OpenMarketDetailPage();
    void ShowPrivacyPolicy();
    void Vibrate(const std::vector<long>& timings, const std::vector<int>& amplitudes, int repeat);
    void ShowExitDialog();
    void ShowBanner(const std::string& placementName, const std::string& position, const std::function<void()>& callBack);
    void DestroyBanner() {}
    void ShowOfferwall() {}
    void ShowWebDialog() {}
    void ShowTermsOfService() {}
    void SaveData() {}
    bool IsSubscribed(const std::string& productCode) const { (void)productCode; return false; }
    int GetNotchHeight() const { return 0; }
    bool IsDesktopOrNoSdk() const;

    // Answers of the publisher's login class ("1": logged in, or success).
    void CheckLoginCallback(const std::string& result);
    void LoginCallback(const std::string& result);

    // Steps of start-up, login and the ad flows; public so they can be driven one by one.
    void OnInitCallBack(bool result);
    void OnLogin(bool result, const std::string& userId, const std::string& token, const std::string& desc);
    void VeriflLoginCallback(const std::string& json);
    void OnInterstitalAdHandler(int callbackType);
    void OnRewardAdHandler(int callbackType);
    void OnReward(const std::string& placementName, int callbackType, bool rewarded);
    void OnInterstitalReward(const std::string& placementName, int callbackType);
    // A rewarded ad closed before its reward: no result for the caller, but
    // the waiting indicator goes and a toast says why nothing was paid.
    void OnRewardedClosedEarly();
    void CheckCanFirstPassLogin();
    // The policy request's outcome; called from OnUpdate once the request
    // completes, or at its fixed moment where the run must repeat.
    void OnPolicyResult(const PolicyResult& result);

    // Once, when added: keeps the object across scene loads, the console log on desktops only.
    void OnCreate() override;
    // Once, before the first frame step: on a device, asks whether the player
    // is logged in and starts the SDK initialisation.
    void OnStart() override;
    // Every frame: delivers the device's due events and a completed policy request.
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine InitSkd();
    engine::Routine RetryLoad(bool interstitial, float delaySeconds);
    void OnLoadResult(bool interstitial, int callbackType);
    void RequestLogin();
    void AndroidLogin();
    void FinishLogin(bool result);
    void PollPolicy();

    std::unique_ptr<SDKBridge> m_bridge = std::make_unique<SDKBridge>();
    PolicyRequest m_policy;
    LoginPhase m_phase = LoginPhase::Idle;
    LoginCheck m_check = LoginCheck::Pending;
    bool m_loginFromFirstPage = false;
    bool m_repeatable = false;
    std::int64_t m_policyDue = 0;  // frame the policy's answer is taken on, in a repeatable run
    LoginDelegate m_loginDelegate;
};
