#include "ui/race/SuccessPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "progression/MissionModel.h"
#include "progression/UserModel.h"
#include "race/Game.h"
#include "race/GameManager.h"
#include "ui/race/RaceAds.h"
#include "vehicles/CarPlayer.h"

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
    m_game = Game::Current();
    SetButtonsState(false);
    if (!m_game) return;
    m_game->CalcDiamondGotOnEnd();
    const bool chase = m_game->Kind().escapeDoubling;
    if (chase && escapeDoubleTips) {
        // Saved once: a second showing (after a revive) finds the caption already emptied.
        if (escapeDoubleTxtContent.empty()) escapeDoubleTxtContent = escapeDoubleTips->Text();
        escapeDoubleTips->SetText("");
    }
    if (escapeDoubleTips) escapeDoubleTips->Object().SetActive(chase);
    if (cardRewardItem) cardRewardItem->SetActive(chase);
    if (diamondTxt) diamondTxt->SetText(std::to_string(m_diamondCount));
    CountDiamonds(m_game->DiamondGot(), [this, chase] {
        if (chase) {
            EscapeDouble();
        } else {
            SetButtonsState(true);
        }
    });
}

void SuccessPanel::EscapeDouble() {
    m_game->EscapeDoubleReward();
    if (escapeDoubleTips) {
        engine::Ref<engine::UIText> tips = escapeDoubleTips;
        m_typeTween = Tween::Text([tips](const std::string& s) {
                                      if (tips) tips->SetText(s);
                                  },
                                  escapeDoubleTxtContent, TYPE_TIME, true)
                          .SetTarget(this);
    }
    const int doubled = m_game->DiamondGot();
    m_diamondTween = Tween::Count([this] { return m_diamondCount; }, [this](int v) { ShowDiamonds(v); }, doubled,
                                  COUNT_TIME)
                         .SetDelay(ESCAPE_DELAY)
                         .SetTarget(this)
                         .OnComplete([this] { SetButtonsState(true); });
}

void SuccessPanel::OnDoubleClick() {
    GameManager::Vibrate();
    SetButtonsState(false);
    engine::Ref<SuccessPanel> self(this);
    RaceAds::ShowRewarded([self](const std::string& placement, int code, bool rewarded) {
        if (self) self->OnAdRewardResult(placement, code, rewarded);
    });
}

void SuccessPanel::OnAdRewardResult(const std::string&, int callbackType, bool rewarded) {
    if (callbackType == RaceAds::NOT_SHOWN) {
        SetButtonsState(true);
        return;
    }
    if (callbackType != RaceAds::SHOWN) {
        SetButtonsState(true);  // an unknown answer must not leave the panel without buttons
        return;
    }
    SetButtonsState(true);
    if (doubleRewardBtn) doubleRewardBtn->SetActive(false);
    if (!rewarded || !m_game) return;
    m_cardCount = m_game->CardGot();
    m_diamondCount = m_game->DiamondGot();
    m_game->DoubleReward();
    if (diamondTxt) diamondTxt->SetText(std::to_string(m_diamondCount));
    CountDiamonds(m_game->DiamondGot());
    if (m_game->Kind().escapeDoubling) CountCards(m_game->CardGot());
}

void SuccessPanel::OnCollectionClick() {
    GameManager::Vibrate();
    SetButtonsState(false);
    if (!m_game) return;
    const int diamonds = m_game->DiamondGot();
    UserModel& user = UserModel::Instance();
    user.AddDiamonds(diamonds);
    user.AddCards(m_game->CardGot());
    user.SetCurrentLevel(user.CurrentLevel() + 1);
    CountDiamonds(0, [this] { LeaveAfterInterstitial(); });
    if (m_game->Kind().escapeDoubling) CountCards(0);
    if (m_game->Kind().countsMissions) {
        const CarPlayer* player = m_game->Player();
        const float health = player ? player->Health() / Car::FULL_HEALTH : 1.0f;
        MissionModel::Instance().FinishLevel(m_game->LevelTpl(), health, diamonds);
    }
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

void SuccessPanel::OnMenuAdResult(const std::string&, int callbackType) {
    if (callbackType == RaceAds::NOT_SHOWN || callbackType == RaceAds::SHOWN) {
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

void SuccessPanel::ShowDiamonds(int value) {
    m_diamondCount = value;
    if (diamondTxt) diamondTxt->SetText(Plus(value));
}

engine::UIButton* SuccessPanel::DoubleButton() const {
    return doubleRewardBtn ? doubleRewardBtn->GetComponent<engine::UIButton>() : nullptr;
}
