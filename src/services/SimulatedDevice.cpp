/*
 * Plays the ad network and the login from a queue of timed actions. Requests put their answers in
 * the queue through After, and Update delivers those that are due, so nothing delayed arrives
 * unless Update keeps being called. Ad events reach the registered handlers through Raise, while
 * the card on screen is driven through m_screen. The show id ties delayed actions to the ad they
 * were made for.
 */
#include "services/SimulatedDevice.h"

#include <algorithm>

#include "engine/core/Engine.h"

SimulatedDevice::SimulatedDevice(SimulatedAdSettings settings, LoginAnswerMode login, std::uint32_t seed)
    : m_settings(settings), m_login(login), m_random(seed) {}

// An ad on show goes with the device: its close button would call into it.
SimulatedDevice::~SimulatedDevice() {
    // Only the card is told; the ad handlers get no Hidden event. Queued actions capture this and
    // go unrun with the queue.
    if (m_showId != 0) m_screen.OnAdHidden.Raise();
}

float SimulatedDevice::Draw() {
    // 24 bits of the generator, so the draw never depends on the library's distributions.
    return static_cast<float>(m_random() >> 8) / static_cast<float>(1u << 24);
}

// Time counts from the last Update. The running order number keeps actions with the same due time
// in the order they were scheduled.
void SimulatedDevice::After(float seconds, std::function<void()> action) {
    m_pending.push_back({m_now + seconds, m_order++, std::move(action)});
}

void SimulatedDevice::Update(float gameTime) {
    // The clock never runs backwards, even if a smaller time is passed in.
    m_now = std::max(m_now, gameTime);
    // Deliver in due order; actions may schedule more, which wait for their own time.
    for (;;) {
        // Searched afresh on each pass, because the action just run may have added entries and
        // invalidated the iterators.
        auto due = std::min_element(m_pending.begin(), m_pending.end(), [](const Pending& a, const Pending& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (due == m_pending.end() || due->due > m_now) return;
        // Taken out of the queue before it runs: the action may call After, which can move the
        // vector's storage.
        std::function<void()> action = std::move(due->action);
        m_pending.erase(due);
        action();
    }
}

void SimulatedDevice::Raise(AdKind kind, AdEvent event) {
    auto it = m_handlers.find({kind, event});
    if (it == m_handlers.end()) return;
    const std::vector<Handler> handlers = it->second;  // handlers may register more
    for (const Handler& h : handlers) {
        if (h) h();
    }
}

void SimulatedDevice::AddAdHandler(AdKind kind, AdEvent event, Handler handler) {
    m_handlers[{kind, event}].push_back(std::move(handler));
}

void SimulatedDevice::AddInitialisedHandler(Handler handler) { m_initialised.push_back(std::move(handler)); }

void SimulatedDevice::InitialiseAds(const std::string& sdkKey, const std::string& userId) {
    (void)sdkKey;
    (void)userId;
    After(INIT_SECONDS, [this] {
        // The list is read at delivery, so handlers added during the wait are called too.
        const std::vector<Handler> handlers = m_initialised;
        for (const Handler& h : handlers) {
            if (h) h();
        }
    });
}

void SimulatedDevice::LoadAd(AdKind kind, const std::string& adUnit) {
    (void)adUnit;
    if (m_loading[kind]) return;  // one load at a time per unit
    m_loading[kind] = true;
    // Drawn at the call, not at delivery, so the sequence of draws follows the order of the
    // requests.
    const bool fills = Draw() < m_settings.fill;
    After(LOAD_SECONDS, [this, kind, fills] {
        // Both flags are set before the event, so a Loaded handler can show the ad at once and a
        // LoadFailed handler can start another load. A failed load also discards an ad that was
        // ready.
        m_loading[kind] = false;
        m_ready[kind] = fills;
        Raise(kind, fills ? AdEvent::Loaded : AdEvent::LoadFailed);
    });
}

bool SimulatedDevice::IsAdReady(AdKind kind, const std::string& adUnit) const {
    (void)adUnit;
    auto it = m_ready.find(kind);
    // While an ad is on show, neither kind counts as ready.
    return it != m_ready.end() && it->second && m_showId == 0;
}

void SimulatedDevice::ShowAd(AdKind kind, const std::string& adUnit) {
    if (!IsAdReady(kind, adUnit)) {
        After(DISPLAY_FAIL_SECONDS, [this, kind] { Raise(kind, AdEvent::DisplayFailed); });
        return;
    }
    // The ad is used up before the failure draw, so a failed display also needs a new load.
    m_ready[kind] = false;
    if (Draw() < m_settings.fail) {
        After(DISPLAY_FAIL_SECONDS, [this, kind] { Raise(kind, AdEvent::DisplayFailed); });
        return;
    }
    StartShow(kind);
}

void SimulatedDevice::StartShow(AdKind kind) {
    const std::uint64_t id = m_nextShowId++;
    m_showId = id;
    m_showKind = kind;
    const float length = m_settings.length;
    // The card's close action is bound to this show's id, so a late press cannot close the next
    // ad.
    m_screen.OnAdShown.Raise(AdOnScreen{length, m_now, [this, id] { CloseShow(id); }});
    Raise(kind, AdEvent::Displayed);
    if (kind == AdKind::Rewarded && Draw() >= m_settings.reward) {
        // The viewer gives up before the reward.
        const float at = length * (0.3f + 0.5f * Draw());
        After(at, [this, id] { CloseShow(id); });
        return;
    }
    if (kind == AdKind::Rewarded) {
        After(length, [this, id] {
            // No reward if the ad was closed before its countdown ended.
            if (m_showId == id) Raise(AdKind::Rewarded, AdEvent::RewardReceived);
        });
    }
    After(length + CLOSE_AFTER_SECONDS, [this, id] { CloseShow(id); });
}

void SimulatedDevice::CloseAd() { CloseShow(m_showId); }

void SimulatedDevice::CloseShow(std::uint64_t showId) {
    // Zero is tested separately because CloseAd passes the current id, which is 0 when no ad is
    // up. Timers left over from a closed show fail the second test.
    if (showId == 0 || showId != m_showId) return;
    // Cleared first, so that a Hidden handler can already show the next ad.
    m_showId = 0;
    m_screen.OnAdHidden.Raise();
    Raise(m_showKind, AdEvent::Hidden);
}

void SimulatedDevice::InitialiseSocial(std::function<void(bool ok)> onComplete, Handler onViewHidden) {
    (void)onViewHidden;  // the desktop's view is never hidden
    After(SOCIAL_INIT_SECONDS, [this, onComplete = std::move(onComplete)] {
        m_socialInitialised = true;
        if (onComplete) onComplete(true);
    });
}

void SimulatedDevice::SetLoginAnswers(Answer checkLogAnswer, Answer loginAnswer) {
    m_checkLogAnswer = std::move(checkLogAnswer);
    m_loginAnswer = std::move(loginAnswer);
}

void SimulatedDevice::CheckLog() {
    After(CHECK_LOG_SECONDS, [this] {
        // The callback is looked up at delivery, so it may be set after the call.
        if (m_checkLogAnswer) m_checkLogAnswer("0");
    });
}

void SimulatedDevice::Login(const std::string& gameName) {
    (void)gameName;
    if (m_login == LoginAnswerMode::Never) return;
    const std::string answer = m_login == LoginAnswerMode::Ok ? "1" : "0";
    After(LOGIN_SECONDS, [this, answer] {
        if (m_loginAnswer) m_loginAnswer(answer);
    });
}

void SimulatedDevice::ShowToast(const std::string& message) { m_screen.OnToast.Raise(message); }

void SimulatedDevice::CloseGame() {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().RequestQuit();
}
