#pragma once
// One upgradable property (speed, handling, armour) of the car shown: four
// layered bars (level 0, the next level, the current value and the car's
// level-10 value, all scaled so that the best car's top value fills the
// bar), the price of the next level (red when the balance is short, the "+"
// greyed then), and a diamond upgrade button, an advertisement upgrade
// button or the max flag.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/Signal.h"
#include "progression/CarPorpertyType.h"
#include "ui/theme/ButtonSkin.h"

namespace engine {
class GameObject;
class UIImage;
class UIText;
}  // namespace engine
class CarInfo;

class CarUpgradeItem : public engine::ComponentOf<CarUpgradeItem> {
public:
    static constexpr float GROW_TIME = 0.3f;  // seconds
    static constexpr engine::Vec4 UNAFFORDABLE{255.0f / 255.0f, 71.0f / 255.0f, 71.0f / 255.0f, 1.0f};

    using UpgradeClickEvent = Signal<CarUpgradeItem*, bool>;

    UpgradeClickEvent OnUpgradeClick;  // (item, by advertisement)
    engine::Ref<engine::UIImage> ProgressImg;
    engine::Ref<engine::UIImage> TopProgressImg;
    engine::Ref<engine::UIImage> ProgressTipImg;
    engine::Ref<engine::UIImage> ProgressDefaultImg;
    engine::Ref<engine::GameObject> UpgradeBtn;
    engine::Ref<engine::GameObject> MaxFlag;
    engine::Ref<engine::UIText> CostTxt;
    engine::Ref<engine::GameObject> AdBtn;
    engine::Ref<engine::GameObject> UpgradeEff;
    std::array<ButtonSkin, 2> UpgradeBtnSkins{};  // 0 affordable, 1 short of diamonds
    CarPorpertyType type = CarPorpertyType::Speed;
    int StartValue = 0;

    CarUpgradeItem() = default;
    CarUpgradeItem(const CarUpgradeItem& other);

    // Takes the bars' full size from ProgressImg.
    void OnCreate() override;

    void SetCarInfo(CarInfo* info);
    void UpdateView();
    float CalcWidth() const;
    float CalcDefaultWidth() const;
    float CalcNexttWidth() const;
    float TopWidth() const;
    // Bound to UpgradeBtn and AdBtn.
    void OnUpgradeBtnClick();
    void OnAdBtnClick();
    // Diamonds the balance lacks for the next level by diamonds (0 when it
    // pays, at the top level, on a locked car and in the advertisement offer).
    int Shortfall() const;

    CarInfo* GetCarInfo() const { return m_carInfo; }
    engine::Vec2 BarSize() const { return m_barSize; }

private:
    int Level() const;
    float ValueAt(int level) const;
    float CurrentValue() const;
    float TopValue() const;
    float Highest() const;
    float WidthOf(float value) const;
    static void SetBarWidth(engine::UIImage* bar, float width, float height);

    CarInfo* m_carInfo = nullptr;
    float m_maxBarWidth = 0.0f;
    engine::Vec2 m_barSize{0.0f};
    engine::Tween m_grow;
};
