/*
 * Runs the choice after a lost race: revive, restart or go back to the main scene. Showing the
 * panel starts a countdown tween whose fill drives both rings and the number, while the two lower
 * buttons wait under the screen and then rise. Each choice stops the countdown, locks the buttons
 * and asks RaceAds for an advertisement; the answer comes back through a callback that either
 * moves the game on or unlocks the buttons. Revive requests are numbered, so that answers and
 * timeouts can be matched to the latest one.
 */
#include "ui/race/FailedPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITween.h"
#include "race/RaceView.h"
#include "race/GameManager.h"
#include "ui/race/RaceAds.h"

using engine::Tween;
using engine::UITween;

void FailedPanel::OnCreate() {
    // The resting places are read here because PlaceButtonsBelow overwrites the live positions,
    // and RaiseButtons needs them as its goals.
    if (restartBtn) m_restartOrigPt = restartBtn->AnchoredPosition();
    if (menuBtn) m_menuOrigPt = menuBtn->AnchoredPosition();
    if (engine::UIButton* b = ButtonOf(continueBtn.Get())) b->onClick.AddListener(this, [this] { OnContinueClick(); });
    if (restartBtn) {
        if (engine::UIButton* b = ButtonOf(&restartBtn->Object())) b->onClick.AddListener(this, [this] { OnRestartClick(); });
    }
    if (menuBtn) {
        if (engine::UIButton* b = ButtonOf(&menuBtn->Object())) b->onClick.AddListener(this, [this] { OnMenuClick(); });
    }
}

void FailedPanel::OnEnable() {
    m_rewardPending = false;
    ShowCountDown(1.0f);
    SetButtonsState(true);
    StartCountDown(1.0f);
    PlaceButtonsBelow();
    RaiseButtons();
}

// Clearing the pending flag makes a refusal, an early close or the watchdog do nothing once the
// panel is hidden.
void FailedPanel::OnDisable() {
    StopCountDown();
    m_rewardPending = false;
}

// --- the countdown --------------------------------------------------------

// Drains the rings from `fill` to empty at the full countdown's pace, so a
// countdown that resumes keeps the time it had left. Linear: the rings show
// the time left.
void FailedPanel::StartCountDown(float fill) {
    m_cdTween.Kill();
    if (!Cd1) return;
    Cd1->SetFillAmount(fill);
    // The duration shrinks with the fill: a ring at 0.4 drains in 4 seconds, the same speed as a
    // full one in 10.
    m_cdTween = UITween::Fill(*Cd1, 0.0f, COUNTDOWN_TIME * fill)
                    .OnUpdate([this] { ShowCountDown(Cd1 ? Cd1->FillAmount() : 0.0f); })
                    .OnComplete([this] { OnCountDownEnd(); });
}

void FailedPanel::StopCountDown() {
    m_cdTween.Kill();
    m_cdTween = Tween();
}

void FailedPanel::OnCountDownEnd() {
    m_cdTween = Tween();
    SetButtonsState(false);
    // The answer may come after the panel is gone, so the callback holds a Ref and tests it
    // instead of capturing `this`.
    engine::Ref<FailedPanel> self(this);
    RaceAds::ShowInterstitial([self](const std::string& placement, int code) {
        if (self) self->OnMenuAdResult(placement, code);
    });
}

void FailedPanel::ShowCountDown(float fill) {
    if (Cd1) Cd1->SetFillAmount(fill);
    if (Cd2) Cd2->SetFillAmount(fill);
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end. The small subtraction
    // keeps a float error such as 5.00001 from showing as 6.
    if (cdTxt) cdTxt->SetText(std::to_string(static_cast<int>(std::ceil(fill * COUNTDOWN_TIME - 1e-4f))));
}

// --- the rising buttons ---------------------------------------------------

void FailedPanel::PlaceButtonsBelow() {
    if (!restartBtn) return;
    m_restartRise.Kill();
    m_menuRise.Kill();
    // The screen's bottom edge in the anchored frame of the restart button.
    const engine::UIRect parent = restartBtn->ParentRect();
    const float anchorY = parent.min.y + restartBtn->AnchorMin().y * parent.size.y;
    const float height = restartBtn->Size().y;
    // The anchored y at which the button's lower edge touches the parent's bottom; one more height
    // down hides it entirely. With the anchor at the bottom, a height of 100 and a pivot of 0.5,
    // this is 50 and the button starts at -50, its top edge on the parent's bottom.
    const float bottom = parent.min.y - anchorY + restartBtn->Pivot().y * height;
    const float restartY = bottom - height;
    restartBtn->SetAnchoredPosition(engine::Vec2(m_restartOrigPt.x, restartY));
    // Keeps the resting gap between the two: with rest heights of 200 and 80 the menu button
    // starts 120 below the restart button.
    if (menuBtn) menuBtn->SetAnchoredPosition(engine::Vec2(m_restartOrigPt.x, restartY - (m_restartOrigPt.y - m_menuOrigPt.y)));
}

void FailedPanel::RaiseButtons() {
    if (restartBtn) {
        m_restartRise = UITween::AnchorMoveY(*restartBtn, m_restartOrigPt.y, RISE_TIME)
                            .SetDelay(RISE_DELAY)
                            .SetEase(engine::Ease::OutSine);
    }
    if (menuBtn) {
        m_menuRise =
            UITween::AnchorMoveY(*menuBtn, m_menuOrigPt.y, RISE_TIME).SetDelay(RISE_DELAY).SetEase(engine::Ease::OutSine);
    }
}

// --- the buttons ----------------------------------------------------------

void FailedPanel::OnContinueClick() {
    GameManager::Vibrate();
    StopCountDown();
    SetButtonsState(false);
    m_rewardPending = true;
    // Each request takes a new number, which the callbacks and the watchdog carry to tell whether
    // they still belong to the latest one.
    const int request = ++m_rewardRequest;
    StartRoutine(RewardWatchdog(request));
    engine::Ref<FailedPanel> self(this);
    RaceAds::ShowRewarded(
        [self, request](const std::string& placement, int code, bool rewarded) {
            if (!self) return;
            // A late reward still revives; a late refusal changes nothing.
            if (request != self->m_rewardRequest || (!self->m_rewardPending && !(code == RaceAds::SHOWN && rewarded))) return;
            self->OnReward(placement, code, rewarded);
        },
        // Closed before its reward: the buttons come back at once, not after the safety wait.
        [self, request] {
            // The pending test makes a close that follows an answer harmless, since OnReward has
            // already cleared the flag.
            if (self && self->m_rewardPending && request == self->m_rewardRequest) self->RewardEndedWithout();
        });
}

void FailedPanel::OnReward(const std::string&, int callbackType, bool rewarded) {
    m_rewardPending = false;
    if (callbackType == RaceAds::NOT_SHOWN) {
        SetButtonsState(true);
        return;
    }
    if (callbackType == RaceAds::SHOWN && rewarded) {
        if (RaceView* game = GameManager::Instance()->GetGame()) game->Revive();
        Object().SetActive(false);
        return;
    }
    RewardEndedWithout();
}

void FailedPanel::RewardEndedWithout() {
    m_rewardPending = false;
    SetButtonsState(true);
    // Stopping the tween leaves the ring's fill in place, so the fill itself stores the time left:
    // 0.35 resumes with 3.5 seconds. An empty ring has nothing to resume and goes straight to the
    // end of the countdown.
    if (Cd1 && Cd1->FillAmount() > 0.0f) {
        StartCountDown(Cd1->FillAmount());
    } else {
        OnCountDownEnd();
    }
}

engine::Routine FailedPanel::RewardWatchdog(int request) {
    co_await engine::WaitForSecondsUnscaled{REWARD_WAIT};
    // A watchdog is not cancelled when its request is answered; it wakes anyway and compares
    // numbers. If request 1 was refused and request 2 is now waiting, the first watchdog sees 2
    // and leaves it alone.
    if (m_rewardPending && request == m_rewardRequest) RewardEndedWithout();
}

void FailedPanel::OnRestartClick() {
    GameManager::Vibrate();
    StopCountDown();
    SetButtonsState(false);
    engine::Ref<FailedPanel> self(this);
    RaceAds::ShowInterstitial([self](const std::string& placement, int code) {
        if (self) self->OnRestartAdResult(placement, code);
    });
}

void FailedPanel::OnMenuClick() {
    GameManager::Vibrate();
    StopCountDown();
    SetButtonsState(false);
    engine::Ref<FailedPanel> self(this);
    RaceAds::ShowInterstitial([self](const std::string& placement, int code) {
        if (self) self->OnMenuAdResult(placement, code);
    });
}

void FailedPanel::OnRestartAdResult(const std::string&, int callbackType) {
    // The race restarts whether or not an advertisement could be shown, so having none available
    // does not hold the player here.
    if (callbackType == RaceAds::NOT_SHOWN || callbackType == RaceAds::SHOWN) {
        GameManager::Instance()->StartGame();
    } else {
        SetButtonsState(true);  // an unknown answer must not leave the panel without buttons
    }
}

void FailedPanel::OnMenuAdResult(const std::string&, int callbackType) {
    if (callbackType == RaceAds::NOT_SHOWN || callbackType == RaceAds::SHOWN) {
        GameManager::Instance()->LoadMainScene();
    } else {
        SetButtonsState(true);
    }
}

// Locked from the click until the answer, so a second click cannot start another request
// meanwhile.
void FailedPanel::SetButtonsState(bool enable) {
    if (engine::UIButton* b = ButtonOf(continueBtn.Get())) b->SetInteractable(enable);
    if (restartBtn) {
        if (engine::UIButton* b = ButtonOf(&restartBtn->Object())) b->SetInteractable(enable);
    }
    if (menuBtn) {
        if (engine::UIButton* b = ButtonOf(&menuBtn->Object())) b->SetInteractable(enable);
    }
}

engine::UIButton* FailedPanel::ButtonOf(engine::GameObject* object) const {
    return object ? object->GetComponent<engine::UIButton>() : nullptr;
}
