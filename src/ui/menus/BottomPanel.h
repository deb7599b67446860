#pragma once
// The bottom of the garage screen: the scrolling car list (one CarItem per
// car row) and the main button, which by the current car starts the next
// level ("Level N", ":Chase" or ":Bonus" with their looks), unlocks the car
// (price shown) or shows how far the balance is from its price ("350/1200"
// with a fill; a tap on it shows the shortfall notice). The list follows "showCar" from the other views and
// "diamondChanged"; its own clicks set the current car with origin 2.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/Signal.h"
#include "ui/theme/ButtonSkin.h"

namespace engine {
class GameObject;
class UIImage;
class UIScrollView;
class UIText;
}  // namespace engine
class CarItem;
class MainSceneUI;
class ShortfallNotice;

class BottomPanel : public engine::ComponentOf<BottomPanel> {
public:
    static constexpr int ORIGIN = 2;                 // "showCar" origin of the list's own changes
    static constexpr float CENTRE_TIME = 0.5f;       // seconds
    static constexpr const char* ENGINE_START = "enginestart";

    std::vector<engine::Ref<CarItem>> CarItems;
    engine::Ref<engine::GameObject> StartBtn;
    engine::Ref<engine::UIText> StartBtnTxt;
    // The best stars of the level to race, on the level button, and the stars of every level.
    std::array<engine::Ref<engine::UIImage>, 3> LevelStars;
    engine::Ref<engine::UIText> StarsTotalTxt;
    std::array<ButtonSkin, 3> StartBtnSkins{};       // ordinary, chase, bonus level
    std::array<engine::Vec4, 3> StartBtnTxtColors{engine::Vec4(1.0f), engine::Vec4(1.0f), engine::Vec4(1.0f)};
    engine::Ref<engine::GameObject> GemProgressBtn;
    engine::Ref<engine::UIText> GemProgressTxt;
    engine::Ref<engine::UIImage> GemProgressImg;
    engine::Ref<engine::GameObject> UnlockBtn;
    engine::Ref<engine::UIText> UnlockPriceTxt;
    engine::Ref<engine::UIScrollView> CarsScrollRect;
    engine::Ref<MainSceneUI> mainSceneUI;
    engine::Ref<ShortfallNotice> notice;

    BottomPanel() = default;
    BottomPanel(const BottomPanel&) = delete;  // holds connections; built in code, never cloned

    void OnStart() override;
    void OnDestroy() override;

    // Bound to the start and unlock buttons.
    void StartLevel();
    void UnlockCar();
    // Bound to the progress towards the price: says how many diamonds are missing.
    void ShowShortfall();

    CarItem* CurrentCarItem() const { return m_currentCarItem.Get(); }
    // Horizontal scroll position that centres the current entry, in [0, 1].
    float CenterTarget() const;

private:
    void OnItemClick(CarItem* item);
    void OnShowCarChanged(int origin);
    void OnDiamondChanged();
    void RefreshItems();
    void FindCurrentItem();
    void UpdateMainBtn();
    void ShowStart();
    void ShowStars();
    void CenterCar(bool tween);
    engine::Routine CenterAfterLayout();

    engine::Tween m_tween;
    engine::Ref<CarItem> m_currentCarItem;
    std::vector<Signal<CarItem*>::Connection> m_itemClicks;
};
