/*
 * Takes the player from the race's result to the garage through a chain of number counts and
 * advertisement answers. Showing the panel counts the diamonds up, with a second count on chase
 * levels, and the last count's completion turns the buttons on. Each click turns them off again
 * before it starts anything, and the advertisement's answer decides what follows. The amounts
 * belong to RaceResult; the panel's own counts are only the numbers on screen, and each count
 * starts from where they stand.
 */
#include "ui/race/SuccessPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "foundation/GameConsts.h"
#include "race/GameManager.h"
#include "race/RaceResult.h"
#include "race/RaceView.h"
#include "ui/race/RaceAds.h"

using engine::Tween;

namespace {
std::string Plus(int value) { return "+" + std::to_string(value); }
}  // namespace

void SuccessPanel::OnCreate() {
    if (engine::UIButton* b = DoubleButton()) b->onClick.AddListener(this, [this] { OnDoubleClick(); });
    if (collectBtn) collectBtn->onClick.AddListener(this, [this] { OnCollectionClick(); });
    if (menuBtn) menuBtn->onClick.AddListener(this, [this] { OnMenuClick(); });
}

void SuccessPanel::OnEnable() {
    m_game = GameManager::Instance()->GetGame();
    m_result = m_game ? m_game->Result() : nullptr;
    // Comes before the check for a result, so a panel without one keeps its buttons off.
    SetButtonsState(false);
    if (!m_result) return;
    const bool chase = m_result->EscapeDoubled();
    if (chase && escapeDoubleTips) {
        // Saved once: a second showing (after a revive) finds the caption already emptied.
        if (escapeDoubleTxtContent.empty()) escapeDoubleTxtContent = escapeDoubleTips->Text();
        escapeDoubleTips->SetText("");
    }
    if (escapeDoubleTips) escapeDoubleTips->Object().SetActive(chase);
    if (cardRewardItem) cardRewardItem->SetActive(ShowsCards());
    if (diamondTxt) diamondTxt->SetText(std::to_string(m_diamondCount));
    // This first count stops at the race's own diamonds. On a chase level EscapeDouble goes on
    // from there to the result's full amount and turns the buttons on itself.
    CountDiamonds(m_result->RaceDiamonds(), [this, chase] {
        if (chase) {
            EscapeDouble();
        } else {
            SetButtonsState(true);
        }
    });
}

// The cards row belongs to the races that pay cards (chase levels).
bool SuccessPanel::ShowsCards() const { return m_result && m_result->Cards() > 0; }

void SuccessPanel::EscapeDouble() {
    if (escapeDoubleTips) {
        // The typing callback holds this reference and checks it on each call, as the text may go
        // before the tween ends.
        engine::Ref<engine::UIText> tips = escapeDoubleTips;
        m_typeTween = Tween::Text([tips](const std::string& s) {
                                      if (tips) tips->SetText(s);
                                  },
                                  escapeDoubleTxtContent, TYPE_TIME, true)
                          .SetTarget(this);
    }
    // The buttons come on 0.9 s after this starts: 0.3 s of delay and 0.6 s of counting.
    m_diamondTween = Tween::Count([this] { return m_diamondCount; }, [this](int v) { ShowDiamonds(v); },
                                  m_result->Diamonds(), COUNT_TIME)
                         .SetDelay(ESCAPE_DELAY)
                         .SetTarget(this)
                         .OnComplete([this] { SetButtonsState(true); });
}

void SuccessPanel::OnDoubleClick() {
    GameManager::Vibrate();
    SetButtonsState(false);
    // The answer may come after the panel is gone, so the callbacks hold a checked reference, not
    // a bare pointer.
    engine::Ref<SuccessPanel> self(this);
    // A video closed before its reward ends like one shown without it.
    RaceAds::ShowRewarded(
        [self](const std::string& placement, int code, bool rewarded) {
            if (self) self->OnAdRewardResult(placement, code, rewarded);
        },
        [self] {
            if (self) self->OnAdRewardResult(GameConsts::PLACEMENT_VIDEO_REWARD_DEFAULT, RaceAds::SHOWN, false);
        });
}

// The double button goes once the advertisement was shown for an open result, with or without a
// reward; any other answer leaves it in place.
void SuccessPanel::OnAdRewardResult(const std::string&, int callbackType, bool rewarded) {
    const bool open = m_result && m_result->IsOpen();
    SetButtonsState(open);  // an unknown answer must not leave the panel without buttons
    if (callbackType != RaceAds::SHOWN || !open) return;
    if (doubleRewardBtn) doubleRewardBtn->SetActive(false);
    if (!rewarded) return;
    // Both counts are set to the amounts before doubling, so the numbers run from the old amounts
    // to the new. Reading them after Double() would leave nothing to count.
    m_cardCount = m_result->Cards();
    m_diamondCount = m_result->Diamonds();
    m_result->Double();
    if (diamondTxt) diamondTxt->SetText(std::to_string(m_diamondCount));
    CountDiamonds(m_result->Diamonds());
    if (ShowsCards()) CountCards(m_result->Cards());
}

void SuccessPanel::OnCollectionClick() {
    GameManager::Vibrate();
    SetButtonsState(false);
    // The result is settled before the numbers run down, so the count to 0 is only display. Its
    // completion asks for the interstitial, which keeps the garage from loading before the count
    // has ended.
    if (!m_result || !m_result->Collect()) return;
    CountDiamonds(0, [this] { LeaveAfterInterstitial(); });
    if (ShowsCards()) CountCards(0);
}

void SuccessPanel::OnMenuClick() {
    GameManager::Vibrate();
    SetButtonsState(false);
    LeaveAfterInterstitial();
}

void SuccessPanel::LeaveAfterInterstitial() {
    engine::Ref<SuccessPanel> self(this);
    RaceAds::ShowInterstitial([self](const std::string& placement, int code) {
        if (self) self->OnMenuAdResult(placement, code);
    });
}

// A collected result has nothing left on this panel: any answer leads to the
// garage, and no answer can turn Collect back on.
void SuccessPanel::OnMenuAdResult(const std::string&, int callbackType) {
    const bool open = m_result && m_result->IsOpen();
    if (callbackType == RaceAds::NOT_SHOWN || callbackType == RaceAds::SHOWN || !open) {
        // Must precede the scene load, as the result is valid only while the race scene lives. A
        // result already collected is no longer open and isn't forfeited.
        if (open) m_result->Forfeit();
        GameManager::Instance()->LoadMainScene();
    } else {
        SetButtonsState(true);  // an unknown answer must not leave the panel without buttons
    }
}

void SuccessPanel::SetButtonsState(bool enable) {
    if (engine::UIButton* b = DoubleButton()) b->SetInteractable(enable);
    if (collectBtn) collectBtn->SetInteractable(enable);
    if (menuBtn) menuBtn->SetInteractable(enable);
}

// Ends the running count first, so that two tweens don't write the same number; a killed count's
// follow-up is replaced by `done`, which may be empty.
void SuccessPanel::CountDiamonds(int to, std::function<void()> done) {
    m_diamondTween.Kill();
    m_diamondTween = Tween::Count([this] { return m_diamondCount; }, [this](int v) { ShowDiamonds(v); }, to, COUNT_TIME)
                         .SetTarget(this);
    if (done) m_diamondTween.OnComplete(std::move(done));
}

void SuccessPanel::CountCards(int to) {
    m_cardTween.Kill();
    m_cardTween = Tween::Count([this] { return m_cardCount; },
                               [this](int v) {
                                   m_cardCount = v;
                                   if (cardRewardTxt) cardRewardTxt->SetText(Plus(v));
                               },
                               to, COUNT_TIME)
                      .SetTarget(this);
}

// Keeps the stored count in step with the text, which lets a later count start from the number on
// screen.
void SuccessPanel::ShowDiamonds(int value) {
    m_diamondCount = value;
    if (diamondTxt) diamondTxt->SetText(Plus(value));
}

// Null when the object is unset or carries no button, so callers check the result.
engine::UIButton* SuccessPanel::DoubleButton() const {
    return doubleRewardBtn ? doubleRewardBtn->GetComponent<engine::UIButton>() : nullptr;
}
