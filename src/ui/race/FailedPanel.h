#pragma once
// The panel of a wrecked car. It offers a revive for a rewarded
// advertisement while two rings count ten seconds down; its restart and
// garage buttons rise from below the screen after two seconds. When the
// countdown runs out the revive offer lapses: after an interstitial the
// player goes back to the garage.
//
// A revive advertisement that ends without the reward (shown but not
// earned, an unknown answer, or no answer within REWARD_WAIT seconds) gives
// the buttons back and lets the countdown run on from where it stopped; one
// that was not available (code 2) gives the buttons back with the
// countdown stopped. A reward that arrives late still revives.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class UIButton;
class UIElement;
class UIImage;
class UIText;
}  // namespace engine

class FailedPanel : public engine::ComponentOf<FailedPanel> {
public:
    static constexpr float COUNTDOWN_TIME = 10.0f;
    static constexpr float RISE_DELAY = 2.0f;
    static constexpr float RISE_TIME = 1.0f;
    static constexpr float REWARD_WAIT = 45.0f;  // real seconds before a silent revive advertisement counts as ended

    engine::Ref<engine::UIElement> restartBtn;  // carries a button
    engine::Ref<engine::UIElement> menuBtn;     // carries a button
    engine::Ref<engine::GameObject> continueBtn;  // carries a button
    engine::Ref<engine::UIImage> Cd1;
    engine::Ref<engine::UIImage> Cd2;  // mirrors Cd1
    engine::Ref<engine::UIText> cdTxt;  // the whole seconds left

    // Once, when created: remembers where the two buttons rest and binds the buttons.
    void OnCreate() override;
    // Each time it is shown: full rings, the countdown, the buttons rising.
    void OnEnable() override;
    // Hidden (a revive): the countdown stops with it.
    void OnDisable() override;

    void OnContinueClick();
    void OnRestartClick();
    void OnMenuClick();
    void OnReward(const std::string& placementName, int callbackType, bool rewarded);
    void OnRestartAdResult(const std::string& placementName, int callbackType);
    void OnMenuAdResult(const std::string& placementName, int callbackType);
    void SetButtonsState(bool enable);

    bool IsCountingDown() const { return m_cdTween.IsActive(); }
    bool RewardPending() const { return m_rewardPending; }

private:
    void StartCountDown(float fill);
    void StopCountDown();
    void OnCountDownEnd();
    void ShowCountDown(float fill);
    void PlaceButtonsBelow();
    void RaiseButtons();
    void RewardEndedWithout();
    engine::Routine RewardWatchdog(int request);
    engine::UIButton* ButtonOf(engine::GameObject* object) const;

    engine::Tween m_cdTween;
    engine::Tween m_restartRise;
    engine::Tween m_menuRise;
    engine::Vec2 m_restartOrigPt{0.0f};
    engine::Vec2 m_menuOrigPt{0.0f};
    bool m_rewardPending = false;
    int m_rewardRequest = 0;
};
