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
// Login (doLogin): idle -> in progress, waiting for the start-up "already
// logged in?" answer, for the publisher's login answer, or for the policy
// request -> idle, with one callback call, or none when the policy says the
// player must stay on the start screen.
#include <string>
#include <vector>

#include "foundation/SingletonMono.h"
#include "services/PolicyRequest.h"
#include "services/SDKDelegates.h"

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

    static inline LoginDelegate loginDelegate;
    static inline bool loginProcessing = false;
    static inline bool isLoginInFirstPage = false;
    static inline bool isCheckingLogined = true;
    static inline bool checkLoginResult = false;
    static inline bool noSdk = false;
    static inline int retryAttemptInterstitial = 0;
    static inline int retryAttemptReward = 0;
    static inline float lastClickTime = -6.0f;  // game time of the last tracked rewarded request
    static inline SDKRewardedVideoAdCallbackDelegate OnVideoCallBack;
    static inline SDKInterstitalAdCallbackDelegate OnInterstitalCallBack;

    // Base address of the policy endpoint (configuration); empty: none.
    static inline std::string policyUrl;

    int num = 0;  // failed login verifications

    // Seconds to wait before the next load after `counter` failures in a row.
    static float RetryDelay(int counter);
    // The static state back to that of a fresh process (tests).
    static void ResetStatics();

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
    // The policy request's outcome; called from OnUpdate once the request completes.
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

    PolicyRequest m_policy;
};
