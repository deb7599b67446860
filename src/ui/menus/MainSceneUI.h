#pragma once
// The garage screen's controller: shows the loading screen, the missions,
// settings and nickname windows on demand, and runs the black transition
// (1 s to black, the middle step, 1 s back) that hides a purchase. At start
// it opens the missions window when a mission is ready to collect, and
// plays the garage music.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

class MainSceneUI : public engine::ComponentOf<MainSceneUI> {
public:
    static constexpr float TRANSITION_HALF = 1.0f;  // seconds to black, and back
    static constexpr const char* MUSIC = "garage";

    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> missionPanel;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> nicknamePanel;
    engine::Ref<engine::UIImage> blockImg;

    void OnStart() override;

    void StartLevel();
    void ShowMissionPanel();
    void ShowSettingPanel();
    void ShowNicknamePanel();
    // Runs the transition; `onMiddle` is called at its darkest moment.
    void PlayTransition(std::function<void()> onMiddle);
    bool InTransition() const { return m_inTransition; }

private:
    static void Show(const engine::Ref<engine::GameObject>& panel);
    engine::Routine DoTransition();
    void SetBlockOpacity(float opacity);

    std::function<void()> m_onTransitionMiddle;
    bool m_inTransition = false;
};
