/*
 * Keeps the two balances on screen in step with UserModel. OnStart copies the balances straight
 * into the labels and registers for the change events; from then on each event starts a count from
 * the number shown to the model's new balance. The video buttons pay into the model, not into the
 * labels, so the display moves only when an event arrives. _diamondNum and _cardNum hold what is
 * shown, which lags behind the model during a count.
 */
#include "ui/menus/TopPanel.h"

#include <any>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIText.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "foundation/GameConsts.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"
#include "ui/menus/MainSceneUI.h"
#include "ui/menus/MenuServices.h"

using namespace engine;

void TopPanel::OnStart() {
    const UserModel& user = UserModel::Instance();
    _diamondNum = user.Diamond();
    _cardNum = user.Card();
    if (DiamondTxt) DiamondTxt->SetText(std::to_string(_diamondNum));
    if (CardTxt) CardTxt->SetText(std::to_string(_cardNum));
    Dispatcher& dispatcher = Dispatcher::Instance();
    // Registered under this object as the key; OnDestroy removes both observers with the same key,
    // because the callbacks capture `this` and must not outlive the panel.
    dispatcher.AddObserver(&Object(), EventName::DIAMOND_CHANGED, [this](const std::any&) { OnDiamondChanged(); });
    dispatcher.AddObserver(&Object(), EventName::CARD_CHANGED, [this](const std::any&) { OnCardChanged(); });
    if (missionBtn) {
        missionBtn->onClick.AddListener(this, [this] {
            GameManager::Vibrate();
            if (mainSceneUI) mainSceneUI->ShowMissionPanel();
        });
    }
    if (settingBtn) {
        settingBtn->onClick.AddListener(this, [this] {
            GameManager::Vibrate();
            if (mainSceneUI) mainSceneUI->ShowSettingPanel();
        });
    }
    PlaceForScreen();
}

void TopPanel::OnDestroy() {
    Dispatcher::Instance().RemoveObserver(&Object(), EventName::DIAMOND_CHANGED);
    Dispatcher::Instance().RemoveObserver(&Object(), EventName::CARD_CHANGED);
}

// Changes only the height and keeps x. A 1080 x 2400 screen has a ratio of 2.22 and is moved; 1080
// x 2160 is exactly 2 and is not.
void TopPanel::PlaceForScreen() {
    const Vec2 screen = UIModule::CurrentScreenSize();
    UIElement* rect = GetComponent<UIElement>();
    if (rect && IsTallScreen(screen.x, screen.y)) rect->SetAnchoredPosition(Vec2(rect->AnchoredPosition().x, -TALL_TOP));
}

void TopPanel::OnDiamondChanged() {
    const int balance = UserModel::Instance().Diamond();
    if (_diamondNum < balance) StartRoutine(VibrateOnGain());
    // The running count is stopped first, so that two counts never write the same label. The new
    // one carries on from the number shown: stopped at 300, it counts from 300 to the new balance.
    m_diamondCount.Kill();
    m_diamondCount = Tween::Count([this] { return _diamondNum; },
                                  [this](int v) {
                                      _diamondNum = v;
                                      if (DiamondTxt) DiamondTxt->SetText(std::to_string(v));
                                  },
                                  balance, COUNT_TIME)
                         .SetTarget(this);
}

void TopPanel::OnCardChanged() {
    m_cardCount.Kill();
    m_cardCount = Tween::Count([this] { return _cardNum; },
                               [this](int v) {
                                   _cardNum = v;
                                   if (CardTxt) CardTxt->SetText(std::to_string(v));
                               },
                               UserModel::Instance().Card(), COUNT_TIME)
                      .SetTarget(this);
}

// The first vibration comes at once and the fifth about 0.4 s later, since the wait follows each
// call.
Routine TopPanel::VibrateOnGain() {
    for (int i = 0; i < GAIN_VIBRATIONS; ++i) {
        GameManager::Vibrate();
        co_await WaitForSeconds{VIBRATION_GAP};
    }
}

// Paid (and saved) the moment the video closes with its reward: a game
// closed or killed right after keeps what the player watched for.
void TopPanel::GetDiamondByAD() {
    GameManager::Vibrate();
    // The reward callback captures nothing and goes to the model directly, so paying does not
    // depend on this panel still existing.
    MenuServices::ShowRewardedVideo(GameConsts::PLACEMENT_VIDEO_REWARD_DEFAULT, MenuServices::OnRewarded([] {
        UserModel::Instance().AddDiamonds(GameConsts::GEM_AD_REWARD);
    }));
}

void TopPanel::GetCardByAD() {
    GameManager::Vibrate();
    MenuServices::ShowRewardedVideo(GameConsts::PLACEMENT_VIDEO_REWARD_DEFAULT, MenuServices::OnRewarded([] {
        UserModel::Instance().AddCards(GameConsts::CARD_AD_REWARD);
    }));
}
