/*
 * Opens the garage's panels by activating their objects, skipping references that are empty, and
 * runs the black transition as a coroutine that calls a stored callback between its two fades.
 */
#include "ui/menus/MainSceneUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "foundation/SoundManager.h"
#include "progression/MissionModel.h"

using namespace engine;

void MainSceneUI::OnStart() {
    if (MissionModel::Instance().HaveCanAwardMission()) ShowMissionPanel();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(MUSIC);
}

void MainSceneUI::Show(const Ref<GameObject>& panel) {
    if (panel) panel->SetActive(true);
}

void MainSceneUI::StartLevel() { Show(loadingPanel); }
void MainSceneUI::ShowMissionPanel() { Show(missionPanel); }
void MainSceneUI::ShowSettingPanel() { Show(settingPanel); }
void MainSceneUI::ShowNicknamePanel() { Show(nicknamePanel); }

void MainSceneUI::PlayTransition(std::function<void()> onMiddle) {
    // Kept in a member because the coroutine needs it about a second after this call has returned.
    m_onTransitionMiddle = std::move(onMiddle);
    StartRoutine(DoTransition());
}

void MainSceneUI::SetBlockOpacity(float opacity) {
    if (blockImg) blockImg->colour = Vec4(0.0f, 0.0f, 0.0f, opacity);
}

Routine MainSceneUI::DoTransition() {
    m_inTransition = true;
    if (blockImg) blockImg->Object().SetActive(true);
    SetBlockOpacity(0.0f);
    for (float elapsed = 0.0f; elapsed < TRANSITION_HALF;) {
        co_await NextFrame{};
        elapsed += Time::DeltaTime();
        // The last frame usually overshoots the second, so the value is capped at 1. The loop
        // therefore ends fully black.
        SetBlockOpacity(std::min(1.0f, elapsed / TRANSITION_HALF));
    }
    // Runs in one go before the fade back starts, so what it changes is covered by the black
    // image.
    if (m_onTransitionMiddle) m_onTransitionMiddle();
    for (float elapsed = 0.0f; elapsed < TRANSITION_HALF;) {
        co_await NextFrame{};
        elapsed += Time::DeltaTime();
        SetBlockOpacity(std::max(0.0f, 1.0f - elapsed / TRANSITION_HALF));
    }
    // The image's object is active only while a transition runs.
    if (blockImg) blockImg->Object().SetActive(false);
    m_inTransition = false;
}
