/*
 * Slides the pause panel's content in and routes its three buttons. Continue raises OnHide and
 * leaves resuming to the listener, whereas restart and menu restore the time scale themselves
 * before handing over to GameManager. OnCreate must store the resting point first, since OnEnable
 * slides the content back to it.
 */
#include "ui/race/PausePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UITween.h"
#include "race/GameManager.h"
#include "ui/race/GameUI.h"

void PausePanel::OnCreate() {
    if (Content) m_origPt = Content->AnchoredPosition();
    if (continueBtn) continueBtn->onClick.AddListener(this, [this] { OnContinueClick(); });
    if (restartBtn) restartBtn->onClick.AddListener(this, [this] { OnRestartClick(); });
    if (menuBtn) menuBtn->onClick.AddListener(this, [this] { OnMenuClick(); });
}

void PausePanel::OnEnable() {
    if (!Content) return;
    m_slide.Kill();
    Content->SetAnchoredPosition(m_origPt);
    // With a design width of 540 the content starts at x = -540 and keeps its resting y.
    Content->SetAnchoredX(-GameUI::DesignResolution().x);
    m_slide = engine::UITween::AnchorMoveX(*Content, m_origPt.x, SLIDE_TIME).SetUnscaledTime();
}

void PausePanel::OnContinueClick() {
    GameManager::Vibrate();
    OnHide.Raise();
    Object().SetActive(false);
}

void PausePanel::OnRestartClick() {
    GameManager::Vibrate();
    engine::Time::SetTimeScale(1.0f);
    GameManager::Instance()->StartGame();
}

void PausePanel::OnMenuClick() {
    GameManager::Vibrate();
    engine::Time::SetTimeScale(1.0f);
    GameManager::Instance()->LoadMainScene();
}

bool PausePanel::IsShown() const { return Object().ActiveInHierarchy(); }
