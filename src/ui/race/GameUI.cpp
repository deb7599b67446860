/*
 * Ties the race's events to the HUD: the end of a race shows the success or failure panel, a
 * revive hides the latter, and closing the pause panel resumes the race. The kind of level decides
 * at the start which widgets appear. After that, each frame handles the back key and loss of
 * focus, then moves the marker of a police car that is behind the camera.
 */
#include "ui/race/GameUI.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIElement.h"
#include "race/RaceView.h"
#include "race/GameManager.h"
#include "ui/race/PausePanel.h"
#include "vehicles/CarCop.h"

void GameUI::OnStart() {
    if (auto* canvas = Object().GetComponentInParent<engine::Canvas>()) m_designResolution = canvas->referenceResolution;
    m_game = GameManager::Instance()->GetGame();

    if (successPanel) successPanel->SetActive(false);
    if (failedPanel) failedPanel->SetActive(false);
    if (pausePanel) {
        pausePanel->Object().SetActive(false);
        // Subscribed after the panel is switched off, so an OnHide raised by that switch does not
        // reach the handler and resume the race.
        m_onPauseHide = pausePanel->OnHide.Subscribe([this] { OnPausePanelHide(); });
    }
    if (pauseBtn) pauseBtn->onClick.AddListener(this, [this] { OnPauseBtnClick(); });
    if (m_game) {
        m_onRaceOver = m_game->OnRaceOver.Subscribe([this](bool won) { OnGameOver(won); });
        m_onRevive = m_game->OnRevive.Subscribe([this] {
            if (failedPanel) failedPanel->SetActive(false);
        });
    }
    ShowLevelWidgets();
}

// Race widgets are only ever switched off here and the gem and streak views only switched on, so
// whatever the level kind does not mention keeps the state it already had.
void GameUI::ShowLevelWidgets() {
    if (!m_game) return;
    const LevelKind& kind = m_game->Kind();
    if (!kind.hudRaceWidgets) {
        for (const auto& widget : raceOnly) {
            if (widget) widget->SetActive(false);
        }
    }
    if (kind.hudGems && GemsView) GemsView->SetActive(true);
    if (kind.hudStreak && Overtake) Overtake->SetActive(true);
}

// The handlers capture `this`, so they must be disconnected before the HUD goes, or a later event
// would call into a destroyed object.
void GameUI::OnDestroy() {
    m_onPauseHide.Disconnect();
    m_onRevive.Disconnect();
    m_onRaceOver.Disconnect();
}

void GameUI::OnUpdate() {
    HandleDesktopKeys();
    UpdateChaseMarker();
}

void GameUI::OnGameOver(bool won) {
    engine::GameObject* shown = won ? successPanel.Get() : failedPanel.Get();
    if (shown) shown->SetActive(true);
}

void GameUI::OnPauseBtnClick() {
    GameManager::Vibrate();
    PauseRace();
}

void GameUI::PauseRace() {
    if (m_game) m_game->Pause();
    if (pausePanel) pausePanel->Object().SetActive(true);
}

void GameUI::OnPausePanelHide() {
    if (m_game) m_game->Resume();
}

// A race already paused does not count as running, so losing the focus while the pause panel is
// open does not pause it again.
bool GameUI::RaceRunning() const { return m_game && m_game->Kind().hasOutcome && !m_game->IsGameOver() && !m_game->Paused(); }

// Escape (a phone's Back) opens the pause panel over a running race and
// closes it again; losing the focus pauses a running race.
void GameUI::HandleDesktopKeys() {
    const engine::Input& input = engine::InputModule::Current();
    if (input.BackPressed()) {
        if (pausePanel && pausePanel->IsShown()) {
            pausePanel->OnContinueClick();
        } else if (RaceRunning()) {
            OnPauseBtnClick();
        }
    }
    if (input.FocusLost() && RaceRunning()) PauseRace();
}

// The main camera, kept across frames and searched for again only once it
// is gone, inactive or no longer tagged main: a scene search every frame
// costs more than the rest of the HUD's frame.
engine::GameObject* GameUI::MainCamera() {
    engine::GameObject* camera = m_camera.Get();
    if (!camera || !camera->ActiveInHierarchy() || !camera->CompareTag(engine::Camera::MAIN_TAG)) {
        camera = engine::GameObject::FindWithTag(engine::Camera::MAIN_TAG);
        m_camera = camera;
    }
    return camera;
}

void GameUI::UpdateChaseMarker() {
    if (!m_game || !m_game->Kind().hudPoliceMarker || !chaseEff) return;
    engine::GameObject* camera = MainCamera();
    const CarCop* cop = m_game->Cop();
    // The marker stands for a car out of view: it shows only while the cop's z is below the
    // camera's, and goes once the cop draws level.
    if (!camera || !cop || m_game->IsGameOver() || cop->Position().z >= camera->GetTransform().Position().z) {
        chaseEff->Object().SetActive(false);
        return;
    }
    PlaceChaseMarker(cop->Position().x);
}

void GameUI::PlaceChaseMarker(float policeX) {
    if (!chaseEff) return;
    chaseEff->Object().SetActive(true);
    const float width = m_designResolution.x;
    // Maps the road's width onto the canvas width, measured from its centre: the left edge gives
    // 0, the middle 0.5. On a canvas 1000 wide, a cop halfway to the right edge gives 0.75, so x =
    // 250. Beyond the road the marker stops at the canvas edge.
    const float t = engine::math::Clamp01((policeX + ROAD_HALF_WIDTH) / (2.0f * ROAD_HALF_WIDTH));
    chaseEffPt.x = -width * 0.5f + t * width;
    chaseEff->SetAnchoredPosition(chaseEffPt);
}
