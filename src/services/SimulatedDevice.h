#pragma once
// A simulated ad network and publisher login that run the whole device path
// of the bridge on the desktop, deterministically: every draw comes from its
// own generator, seeded once from the game's random source.
//
// Timeline (seconds of unscaled game time, from the call):
//   InitialiseAds       "initialised" after 0.2
//   LoadAd              Loaded (probability fill) or LoadFailed after 0.5
//   ShowAd              fails to display with probability fail (after 0.1);
//                       otherwise Displayed at once and a full-screen card
//                       (Screen().OnAdShown) with a countdown of `length`. A rewarded ad pays with
//                       probability reward: RewardReceived when the countdown
//                       ends; otherwise the viewer closes it early, at 30 to
//                       80 % of its length (Hidden, no reward). After the countdown the card shows a
//                       close button; the viewer closes it 1 s later if
//                       nobody presses it. Closing raises Hidden.
//   ShowToast           Screen().OnToast
//   CheckLog            answers "0" (not logged in) after 0.3
//   Login               ok: "1" after 1.0; refused: "0" after 1.0; never: no answer
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "services/PlatformDevice.h"
#include "services/ServiceOptions.h"

class SimulatedDevice final : public PlatformDevice {
public:
    static constexpr float INIT_SECONDS = 0.2f;
    static constexpr float LOAD_SECONDS = 0.5f;
    static constexpr float DISPLAY_FAIL_SECONDS = 0.1f;
    static constexpr float CLOSE_AFTER_SECONDS = 1.0f;
    static constexpr float CHECK_LOG_SECONDS = 0.3f;
    static constexpr float LOGIN_SECONDS = 1.0f;
    static constexpr float SOCIAL_INIT_SECONDS = 0.1f;

    SimulatedDevice(SimulatedAdSettings settings, LoginAnswerMode login, std::uint32_t seed);
    ~SimulatedDevice() override;

    ServiceMode Mode() const override { return ServiceMode::Device; }
    void AddAdHandler(AdKind kind, AdEvent event, Handler handler) override;
    void AddInitialisedHandler(Handler handler) override;
    void InitialiseAds(const std::string& sdkKey, const std::string& userId) override;
    void LoadAd(AdKind kind, const std::string& adUnit) override;
    bool IsAdReady(AdKind kind, const std::string& adUnit) const override;
    void ShowAd(AdKind kind, const std::string& adUnit) override;
    bool IsSocialInitialised() const override { return m_socialInitialised; }
    void InitialiseSocial(std::function<void(bool ok)> onComplete, Handler onViewHidden) override;
    void SendAppActivated() override { ++m_appActivations; }
    void SetLoginAnswers(Answer checkLogAnswer, Answer loginAnswer) override;
    void CheckLog() override;
    void Login(const std::string& gameName) override;
    void ShowToast(const std::string& message) override;
    void CloseGame() override;
    void Update(float gameTime) override;

    // The ad on show closes now, as its close button does.
    void CloseAd();
    bool IsShowingAd() const { return m_showId != 0; }
    int AppActivations() const { return m_appActivations; }

private:
    struct Pending {
        float due;
        std::uint64_t order;
        std::function<void()> action;
    };
    void After(float seconds, std::function<void()> action);
    void Raise(AdKind kind, AdEvent event);
    float Draw();
    void StartShow(AdKind kind);
    void CloseShow(std::uint64_t showId);

    SimulatedAdSettings m_settings;
    LoginAnswerMode m_login;
    std::mt19937 m_random;
    float m_now = 0.0f;
    std::uint64_t m_order = 0;
    std::vector<Pending> m_pending;
    std::map<std::pair<AdKind, AdEvent>, std::vector<Handler>> m_handlers;
    std::vector<Handler> m_initialised;
    std::map<AdKind, bool> m_ready;
    std::map<AdKind, bool> m_loading;
    bool m_socialInitialised = false;
    int m_appActivations = 0;
    Answer m_checkLogAnswer;
    Answer m_loginAnswer;
    std::uint64_t m_showId = 0;  // 0: no ad on show
    AdKind m_showKind = AdKind::Interstitial;
    std::uint64_t m_nextShowId = 1;
};
