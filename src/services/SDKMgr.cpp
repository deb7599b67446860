/*
 * Carries the game's requests for advertisements and login to the bridge and turns the answers
 * that come later into the caller's callbacks. Install must put the real device in place first;
 * OnStart then registers the answer handlers and begins the SDK initialisation, which leads on to
 * the bridge login. The start-screen login is a separate path, steered by m_phase and m_check and
 * ended by FinishLogin or OnPolicyResult. OnUpdate drives both the device and the policy request,
 * so without it a pending policy answer is not taken. Desktop and no-SDK modes call the same
 * result methods directly.
 */
#include "services/SDKMgr.h"

#include <algorithm>
#include <any>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Window.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "foundation/NotNetArgs.h"
#include "progression/UserModel.h"
#include "services/ServiceEvents.h"

using engine::Log;
using engine::Str;

namespace {

// A 1 must be followed by a 0 or the indicator stays up: the two Show methods send 1, and
// OnReward, OnInterstitalReward or OnRewardedClosedEarly sends 0.
void NotifyWait(int show) { Dispatcher::Instance().Notify(EventName::SHOW_OR_HIDE_WAIT, Dispatcher::Param{show}); }

}  // namespace

// The clamp caps the wait and also keeps the shift count in range. Counter 1 gives 1 << 1 = 2 s, 6
// gives 64 s, and 7 is clamped to 6, so again 64 s.
float SDKMgr::RetryDelay(int counter) {
    return static_cast<float>(1 << std::clamp(counter, 0, MAX_BACKOFF_EXPONENT));
}

void SDKMgr::Install(std::unique_ptr<PlatformDevice> device, const ServiceConfig& config,
                     const ServiceOptions& options) {
    // Replaces the default bridge, so the ad units and key have to be set after this line; values
    // set on the earlier bridge are gone.
    m_bridge = std::make_unique<SDKBridge>(std::move(device));
    m_bridge->AdUnit_interstitial = config.interstitialAdUnit;
    m_bridge->AdUnit_reward = config.rewardedAdUnit;
    m_bridge->SetSdkKey(config.sdkKey);
    policyUrl = config.policyUrl;
    noSdk = options.ads == AdsMode::NoSdk;
    m_repeatable = options.repeatable;
    Log::SetConsole(Device().Mode() == ServiceMode::Desktop);
}

bool SDKMgr::IsDesktopOrNoSdk() const {
    return noSdk || m_bridge->Device().Mode() != ServiceMode::Device;
}

// ---- lifecycle

void SDKMgr::OnCreate() {
    Object().SetSurvivesSceneLoad(true);
    engine::KeepScreenAwake(true);
    Log::SetConsole(Device().Mode() == ServiceMode::Desktop);
    // Read once as the saved design does; nothing in the game acts on it.
    (void)engine::KeyValueStore::Current().GetInt(CREATE_ROLE_KEY, 0);
}

void SDKMgr::OnStart() {
    Dispatcher::Instance().AddObserver(&Object(), EventName::NET_ERROR, [](const std::any&) {});
    if (Device().Mode() == ServiceMode::Desktop) return;
    // The handlers go in before CheckLog asks its question, so even an answer given during that
    // call reaches CheckLoginCallback.
    Device().SetLoginAnswers([this](const std::string& r) { CheckLoginCallback(r); },
                             [this](const std::string& r) { LoginCallback(r); });
    Device().CheckLog();
    m_bridge->rewardedClosedEarlyDelegate = [this] { OnRewardedClosedEarly(); };
    StartRoutine(InitSkd());
}

void SDKMgr::OnUpdate() {
    // The device goes first: a login answer it delivers here can start the policy request, which
    // PollPolicy then sees in the same frame.
    Device().Update(engine::Time::UnscaledTime());
    PollPolicy();
}

// An ordinary run takes the answer on whichever frame it is in. A repeatable run must not depend
// on network speed: a request started on frame 100 is left alone until frame 130, even if answered
// earlier, and on 130 Await holds the frame until the result is there.
void SDKMgr::PollPolicy() {
    if (!m_policy.InFlight()) return;
    if (!m_repeatable) {
        if (std::optional<PolicyResult> result = m_policy.Poll()) OnPolicyResult(*result);
        return;
    }
    if (engine::Time::FrameCount() >= m_policyDue) OnPolicyResult(m_policy.Await());
}

void SDKMgr::OnDestroy() {
    Dispatcher::Instance().RemoveObserver(&Object(), EventName::NET_ERROR);
    // Nothing from the device may reach this object once it is gone.
    Device().SetLoginAnswers(nullptr, nullptr);
    m_bridge->InitAdEventHandlers(nullptr, nullptr);
    m_bridge->rewardedClosedEarlyDelegate = nullptr;
}

engine::Routine SDKMgr::InitSkd() {
    // Set before the wait and the initialisation, so that the first load results already find
    // their handlers. InitBridge then starts InitSdk from its own callback, which keeps the two in
    // order.
    m_bridge->InitAdEventHandlers([this](int type) { OnInterstitalAdHandler(type); },
                                   [this](int type) { OnRewardAdHandler(type); });
    co_await engine::WaitForSeconds{INIT_DELAY_SECONDS};
    m_bridge->InitBridge([this] { m_bridge->InitSdk([this](bool result) { OnInitCallBack(result); }); });
}

// Success goes on to the bridge login, which does not touch m_phase and so never blocks or answers
// a doLogin.
void SDKMgr::OnInitCallBack(bool result) {
    Log::Info(Str("OnInitCallBack ", result ? "true" : "false"));
    if (result) {
        RequestLogin();
    } else if (IsDesktopOrNoSdk()) {
        engine::SceneManager::Load("MainMenu");
    } else {
        m_bridge->InitSdk([this](bool r) { OnInitCallBack(r); });
    }
}

// ---- bridge login and verification

void SDKMgr::RequestLogin() {
    m_bridge->Login([this](bool result, const std::string& userId, const std::string& token,
                            const std::string& desc) { OnLogin(result, userId, token, desc); });
}

void SDKMgr::OnLogin(bool result, const std::string& userId, const std::string& token, const std::string& desc) {
    (void)userId;
    (void)token;  // never logged
    (void)desc;
    Log::Info(Str("OnLogin ", result ? "true" : "false"));
    if (result) {
        VeriflLoginCallback(VERIFICATION_ANSWER);
    } else {
        RequestLogin();
    }
}

// The mark is read by position, not by parsing the JSON. The size test matters because substr
// throws when the text is shorter than the index; such a text gives "ERROR" and counts as a failed
// verification.
void SDKMgr::VeriflLoginCallback(const std::string& json) {
    const std::string mark =
        json.size() > VERIFICATION_MARK_INDEX ? json.substr(VERIFICATION_MARK_INDEX, 1) : std::string("ERROR");
    Log::Info(Str("二次验证结果: ", engine::Time::TimeSinceStart(), "+++++++", json));
    if (mark == "1") return;
    Log::Info(json);
    ++num;
    // The first two failures ask for the login again at once. The third makes num 3, above the
    // limit of 2, so the retry is handed to the "noNet" observers as an action and waits until one
    // of them runs it.
    if (num > MAX_FAILED_VERIFICATIONS) {
        NotNetArgs args;
        args.action = [this] { RequestLogin(); };
        Dispatcher::Instance().Notify(EventName::NO_NET, args);
    } else {
        RequestLogin();
    }
}

// ---- advertisements

void SDKMgr::OnInterstitalAdHandler(int callbackType) { OnLoadResult(true, callbackType); }

void SDKMgr::OnRewardAdHandler(int callbackType) { OnLoadResult(false, callbackType); }

// The two ad kinds share this logic but keep separate counters, so failing interstitials do not
// slow rewarded loads. The counter goes up before the delay is worked out: a third failure in a
// row waits 8 s. Codes other than FAILED and LOADED change nothing.
void SDKMgr::OnLoadResult(bool interstitial, int callbackType) {
    int& counter = interstitial ? retryAttemptInterstitial : retryAttemptReward;
    const AdKind kind = interstitial ? AdKind::Interstitial : AdKind::Rewarded;
    if (callbackType == AdResult::FAILED) {
        ++counter;
        const float wait = RetryDelay(counter);
        ServiceEvents::AdLoad(kind, callbackType, wait);
        StartRoutine(RetryLoad(interstitial, wait));
    } else if (callbackType == AdResult::LOADED) {
        counter = 0;
        ServiceEvents::AdLoad(kind, callbackType, 0.0f);
    }
}

engine::Routine SDKMgr::RetryLoad(bool interstitial, float delaySeconds) {
    co_await engine::WaitForSeconds{delaySeconds};
    // A renewed load reports through the same handlers, so another failure returns to OnLoadResult
    // and doubles the wait up to the cap.
    if (interstitial) {
        m_bridge->LoadInterstital();
    } else {
        m_bridge->LoadRewardedAd();
    }
}

void SDKMgr::ShowRewardedVideo(const std::string& placementName, SDKRewardedVideoAdCallbackDelegate sdkDelegate) {
    NotifyWait(1);
    const float now = engine::Time::TimeSinceStart();
    // lastClickTime starts at -6, so a request at time 0 gives 6 > 5 and is tracked. One at 3 s is
    // not, and leaves the time at 0, so one at 6 s is tracked again.
    if (now - lastClickTime > TRACK_DEBOUNCE_SECONDS) {
        TrackEvent(placementName);
        lastClickTime = now;
    }
    // Stored before anything is shown, because OnReward reads it from here. In desktop and no-SDK
    // modes the callback runs before this method returns.
    OnVideoCallBack = std::move(sdkDelegate);
    if (IsDesktopOrNoSdk()) {
        OnReward(placementName, AdResult::SHOWN, true);
        return;
    }
    m_bridge->ShowRewardedVideo(placementName, [this](const std::string& p, int type, bool rewarded) {
        OnReward(p, type, rewarded);
    });
}

void SDKMgr::OnReward(const std::string& placementName, int callbackType, bool rewarded) {
    NotifyWait(0);
    if (callbackType == AdResult::FAILED) ShowToast(VIDEO_UNAVAILABLE);
    ServiceEvents::RewardedResult(placementName, callbackType, rewarded);
    SDKRewardedVideoAdCallbackDelegate callback = OnVideoCallBack;  // the caller may start another request
    if (callback) callback(placementName, callbackType, rewarded);
}

void SDKMgr::OnRewardedClosedEarly() {
    NotifyWait(0);
    ShowToast(VIDEO_CLOSED_EARLY);
    OnRewardedEndedEarly.Raise();
}

void SDKMgr::ShowInterstital(const std::string& placementName, SDKInterstitalAdCallbackDelegate sdkDelegate) {
    NotifyWait(1);
    OnInterstitalCallBack = std::move(sdkDelegate);
    // Interstitial requests have no debounce: each one is tracked.
    TrackEvent(placementName);
    if (IsDesktopOrNoSdk()) {
        OnInterstitalReward(placementName, AdResult::SHOWN);
        return;
    }
    m_bridge->ShowInterstital(placementName, [this](const std::string& p, int type) { OnInterstitalReward(p, type); });
}

void SDKMgr::OnInterstitalReward(const std::string& placementName, int callbackType) {
    NotifyWait(0);
    if (callbackType == AdResult::SHOWN) Log::Trace("SetNextAdTimeSetCD");
    ServiceEvents::InterstitialResult(placementName, callbackType);
    // A copy is called because a ShowInterstital made inside the callback assigns the member,
    // which would otherwise destroy the function while it runs.
    SDKInterstitalAdCallbackDelegate callback = OnInterstitalCallBack;
    if (callback) callback(placementName, callbackType);
}

// ---- start-screen login

void SDKMgr::doLogin(LoginDelegate callback, bool isFirstPage) {
    // Returns before the new callback is stored, so a second call cannot take over the answer of
    // the login under way; its own callback is never run.
    if (m_phase != LoginPhase::Idle) return;
    m_loginDelegate = std::move(callback);
    m_loginFromFirstPage = isFirstPage;
    if (IsDesktopOrNoSdk()) {
        FinishLogin(false);
    } else if (m_check == LoginCheck::Pending) {
        m_phase = LoginPhase::WaitingForCheck;  // CheckLoginCallback goes on from here
    } else if (m_check == LoginCheck::NotLoggedIn) {
        AndroidLogin();
    } else {
        FinishLogin(true);
    }
}

// The answer is kept even when no login waits for it, so that a later doLogin can decide at once.
// Any text but "1" means not logged in.
void SDKMgr::CheckLoginCallback(const std::string& result) {
    m_check = result == "1" ? LoginCheck::LoggedIn : LoginCheck::NotLoggedIn;
    if (m_phase != LoginPhase::WaitingForCheck) return;
    if (m_check == LoginCheck::NotLoggedIn) {
        AndroidLogin();
    } else {
        FinishLogin(true);
    }
}

void SDKMgr::AndroidLogin() {
    // The phase changes before the device is asked, since LoginCallback drops an answer that
    // arrives in any other phase.
    m_phase = LoginPhase::WaitingForLogin;
    Device().Login(GAME_NAME);
}

void SDKMgr::LoginCallback(const std::string& result) {
    if (m_phase != LoginPhase::WaitingForLogin) {
        Log::Warning("a login answer came with no login asked; ignored");
        return;
    }
    // Only a refused first-page login of a player who has not yet entered the game goes to the
    // policy request. A refusal after that, or from elsewhere, is reported as false straight away.
    if (m_loginFromFirstPage && result != "1") {
        if (!UserModel::Instance().HasEnteredGame()) {
            CheckCanFirstPassLogin();
        } else {
            FinishLogin(false);
        }
        return;
    }
    FinishLogin(result == "1");
}

void SDKMgr::CheckCanFirstPassLogin() {
    m_phase = LoginPhase::WaitingForPolicy;
    m_policyDue = engine::Time::FrameCount() + POLICY_ANSWER_FRAMES;
    m_policy.Start(policyUrl);
}

void SDKMgr::OnPolicyResult(const PolicyResult& result) {
    // Set here because the stay path returns without FinishLogin; left in WaitingForPolicy, the
    // manager would ignore the player's next doLogin.
    m_phase = LoginPhase::Idle;
    // "false": the player must log in first and stays on the start screen.
    const bool stay = result.Succeeded() && PolicyRequest::SaysStay(result.body);
    ServiceEvents::Policy(result, stay);
    if (!result.Succeeded()) {
        Log::Info(Str("force login failed ", PolicyResult::StatusName(result.status)));
        FinishLogin(false);
        return;
    }
    static constexpr std::size_t MAX_LOGGED_BODY = 512;
    Log::Info(result.body.substr(0, MAX_LOGGED_BODY));
    if (stay) return;
    // An answer that lets the player on still reports false: it permits play without a login, it
    // does not log anyone in.
    FinishLogin(false);
}

void SDKMgr::FinishLogin(bool result) {
    // Idle comes before the callback, and the callback is copied, so that the caller may start a
    // new doLogin from inside it.
    m_phase = LoginPhase::Idle;
    ServiceEvents::Login(result);
    LoginDelegate callback = m_loginDelegate;
    if (callback) callback(result);
}

// ---- device services

void SDKMgr::TrackEvent(const std::string& eventName, const std::string& eventToken) {
    // Recorded in all modes; only the forwarding to the bridge depends on the mode.
    ServiceEvents::Track(eventName);
    if (!IsDesktopOrNoSdk()) m_bridge->TrackEvent(eventName, eventToken);
}

void SDKMgr::TrackEvent(const std::string& eventName) { TrackEvent(eventName, ""); }

void SDKMgr::ShowToast(const std::string& str) {
    // Unlike in TrackEvent, the mode is tested first, so without a device no toast event is
    // recorded either.
    if (IsDesktopOrNoSdk()) return;
    ServiceEvents::Toast(str);
    m_bridge->ShowToast(str);
}

void SDKMgr::OpenMarketDetailPage() {
    if (!IsDesktopOrNoSdk()) m_bridge->OpenMarketDetailPage();
}

void SDKMgr::ShowPrivacyPolicy() {
    if (!IsDesktopOrNoSdk()) m_bridge->ShowPrivacyPolicy();
}

void SDKMgr::Vibrate(const std::vector<long>& timings, const std::vector<int>& amplitudes, int repeat) {
    if (!IsDesktopOrNoSdk()) m_bridge->Vibrate(timings, amplitudes, repeat);
}

void SDKMgr::ShowExitDialog() {
    // Closes the game through CloseGame; the bridge's own ShowExitDialog does nothing.
    if (!IsDesktopOrNoSdk()) m_bridge->CloseGame();
}

// Only logs the position. The callback is not called, so a caller must not wait for it.
void SDKMgr::ShowBanner(const std::string& placementName, const std::string& position,
                        const std::function<void()>& callBack) {
    (void)placementName;
    (void)callBack;
    if (!IsDesktopOrNoSdk()) Log::Info(Str("CreateBanner : ", position));
}
