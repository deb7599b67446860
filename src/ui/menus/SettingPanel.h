#pragma once
// The garage's settings window: switches for sound effects, music and
// vibration, each flipping the model's own state (the switch's new value is
// not trusted), a button to the nickname window, and two more choices kept
// under keys of their own: the overtake control (hold, or tap to toggle) and
// the graphics quality (auto, low, medium, high) and the race's speed
// read-out (off, km/h, mph).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/SetModel.h"

namespace engine {
class UIButton;
class UIText;
class UIToggle;
}  // namespace engine
class MainSceneUI;

class SettingPanel : public engine::ComponentOf<SettingPanel> {
public:
    engine::Ref<engine::UIButton> closeBtn;
    engine::Ref<engine::UIButton> nameSettingBtn;
    engine::Ref<engine::UIToggle> soundToggle;
    engine::Ref<engine::UIToggle> musicToggle;
    engine::Ref<engine::UIToggle> vibrateToggle;
    engine::Ref<MainSceneUI> mainSceneUI;
    engine::Ref<engine::UIToggle> overtakeToggle;        // on: tap to toggle
    std::vector<engine::Ref<engine::UIButton>> qualityBtns;  // auto, low, medium, high
    std::vector<engine::Ref<engine::UIButton>> speedBtns;    // off, km/h, mph

    void OnCreate() override;

    void OnSoundClick();
    void OnMusicClick();
    void OnVibrateClick();
    void OnOvertakeClick();
    void OnQualityClick(SetModel::GraphicsQuality quality);
    void OnSpeedClick(SetModel::SpeedReadout readout);

    // The renderer's level for a quality choice; auto keeps the renderer's default.
    static int RenderLevel(SetModel::GraphicsQuality quality);
    // Applies the stored choice to the renderer (at start-up and on a change).
    static void ApplyQuality();

private:
    void ShowStored();
    void ShowQuality();
    void ShowSpeed();
};
