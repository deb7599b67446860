#pragma once
// The currency bar at the top of the garage: diamond and card balances
// that count to each new value over 0.5 s (a diamond gain also vibrates
// five times, 0.1 s apart), an advertisement button for each (500
// diamonds, 1 card), and the buttons of the missions and settings windows.
// On a tall screen (height / width > 2) the bar moves up to 10 units below
// the screen's top edge.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine
class MainSceneUI;

class TopPanel : public engine::ComponentOf<TopPanel> {
public:
    static constexpr float COUNT_TIME = 0.5f;      // seconds
    static constexpr int GAIN_VIBRATIONS = 5;
    static constexpr float VIBRATION_GAP = 0.1f;   // seconds
    static constexpr float TALL_TOP = 10.0f;       // canvas units below the top edge

    engine::Ref<engine::UIText> DiamondTxt;
    engine::Ref<engine::UIText> CardTxt;
    engine::Ref<engine::UIButton> missionBtn;
    engine::Ref<engine::UIButton> settingBtn;
    engine::Ref<MainSceneUI> mainSceneUI;

    void OnStart() override;
    void OnDestroy() override;

    // Bound to the bar's two advertisement buttons.
    void GetDiamondByAD();
    void GetCardByAD();

    int ShownDiamonds() const { return _diamondNum; }
    int ShownCards() const { return _cardNum; }
    static bool IsTallScreen(float width, float height) { return width > 0.0f && height / width > 2.0f; }

private:
    void OnDiamondChanged();
    void OnCardChanged();
    engine::Routine VibrateOnGain();
    void PlaceForScreen();

    int _diamondNum = 0;
    int _cardNum = 0;
    engine::Tween m_diamondCount;
    engine::Tween m_cardCount;
};
