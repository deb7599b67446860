#pragma once
// The race HUD's controller, on the HUD canvas. At start it hides the three
// panels, shows the widgets of the level's kind (the overtake sign, the
// diamond counter, the police marker), and hears the race's end (its
// OnRaceOver signal) to open the success or the failure panel. Its pause button (and Escape or a phone's Back key) pauses
// the race under the pause panel; Escape again, or the panel's continue
// button, resumes it. Losing the window's focus pauses a running race, which
// stays paused until the player continues.
//
// On chase levels a warning marker at the bottom of the screen follows the
// police car's x while the car is behind the camera: the road's x range -5
// to 5 maps onto the design width.
//
// A revive from anywhere (the failure panel, a script) hides the failure panel.
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/Signal.h"

namespace engine {
class GameObject;
class UIButton;
class UIElement;
}  // namespace engine
class RaceView;
class PausePanel;

class GameUI : public engine::ComponentOf<GameUI> {
public:
    static constexpr float ROAD_HALF_WIDTH = 5.0f;  // the police car's x range mapped onto the screen

    engine::Ref<engine::GameObject> successPanel;
    engine::Ref<engine::GameObject> failedPanel;
    engine::Ref<PausePanel> pausePanel;
    engine::Ref<engine::GameObject> GemsView;
    engine::Ref<engine::GameObject> Overtake;
    engine::Ref<engine::UIElement> chaseEff;
    engine::Vec2 chaseEffPt{0.0f};  // x follows the police car; y stays as constructed
    engine::Ref<engine::UIButton> pauseBtn;
    // Race-only widgets that the start screen's background race hides (it
    // cannot be paused, lost or won).
    std::vector<engine::Ref<engine::GameObject>> raceOnly;

    // The HUD canvas's design resolution, stored when a HUD starts.
    static engine::Vec2 DesignResolution() { return m_designResolution; }

    // Before the first frame: the race, the panels hidden, the level's widgets shown.
    void OnStart() override;
    // Each frame: Escape or Back, the window's focus, and the police marker on chase levels.
    void OnUpdate() override;
    void OnDestroy() override;

    // The race ended: the success panel for a win, the failure panel for a wreck.
    void OnGameOver(bool won);
    // Shows the police marker where a police car at x `policeX` lurks.
    void PlaceChaseMarker(float policeX);
    void OnPauseBtnClick();
    void OnPausePanelHide();

private:
    void ShowLevelWidgets();
    void HandleDesktopKeys();
    void UpdateChaseMarker();
    engine::GameObject* MainCamera();
    bool RaceRunning() const;
    void PauseRace();

    static inline engine::Vec2 m_designResolution{540.0f, 960.0f};
    RaceView* m_game = nullptr;
    engine::Ref<engine::GameObject> m_camera;
    Signal<>::Connection m_onPauseHide;
    Signal<>::Connection m_onRevive;
    Signal<bool>::Connection m_onRaceOver;
};
