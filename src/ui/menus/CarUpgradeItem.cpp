/*
 * Shows one property of a car, chosen by type, as a set of bars with an upgrade button, an ad
 * button and a price. OnCreate notes the full bar size; SetCarInfo turns the car's values into bar
 * widths and ends in UpdateView, which sets buttons, price and effect from the lock, the level,
 * the ad flag and the balance. UpdateView alone is enough when just the balance has changed, but a
 * new level needs SetCarInfo, which sets the bars and the max flag. Clicks raise OnUpgradeClick
 * and leave the upgrade itself to the listener.
 */
#include "ui/menus/CarUpgradeItem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITween.h"
#include "foundation/GameConsts.h"
#include "progression/CarInfo.h"
#include "progression/CarsModel.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/menus/MenuServices.h"

using namespace engine;

// Copies keep the settings and references, never the listeners.
CarUpgradeItem::CarUpgradeItem(const CarUpgradeItem& other)
    : ComponentOf<CarUpgradeItem>(other),
      ProgressImg(other.ProgressImg),
      TopProgressImg(other.TopProgressImg),
      ProgressTipImg(other.ProgressTipImg),
      ProgressDefaultImg(other.ProgressDefaultImg),
      UpgradeBtn(other.UpgradeBtn),
      MaxFlag(other.MaxFlag),
      CostTxt(other.CostTxt),
      AdBtn(other.AdBtn),
      UpgradeEff(other.UpgradeEff),
      UpgradeBtnSkins(other.UpgradeBtnSkins),
      type(other.type),
      StartValue(other.StartValue) {}

void CarUpgradeItem::OnCreate() {
    // SetCarInfo resizes ProgressImg, so the full size has to be noted before its first call;
    // later it would be the width of some car's bar.
    if (ProgressImg) m_barSize = ProgressImg->GetComponent<UIElement>()->Size();
}

int CarUpgradeItem::Level() const {
    if (!m_carInfo) return 0;
    switch (type) {
        case CarPorpertyType::Speed: return m_carInfo->SpeedLevel();
        case CarPorpertyType::Handling: return m_carInfo->HandlingLevel();
        case CarPorpertyType::Armor: return m_carInfo->ArmorLevel();
    }
    return 0;
}

float CarUpgradeItem::ValueAt(int level) const {
    if (!m_carInfo) return 0.0f;
    switch (type) {
        case CarPorpertyType::Speed: return m_carInfo->CalcSpeedByLevel(level);
        case CarPorpertyType::Handling: return m_carInfo->CalcHandlingByLevel(level);
        case CarPorpertyType::Armor: return m_carInfo->CalcArmorByLevel(level);
    }
    return 0.0f;
}

float CarUpgradeItem::CurrentValue() const {
    if (!m_carInfo) return 0.0f;
    switch (type) {
        case CarPorpertyType::Speed: return m_carInfo->Speed();
        case CarPorpertyType::Handling: return m_carInfo->Handling();
        case CarPorpertyType::Armor: return m_carInfo->Armor();
    }
    return 0.0f;
}

float CarUpgradeItem::TopValue() const {
    if (!m_carInfo) return 0.0f;
    const CarTplData& row = m_carInfo->Tpl();
    switch (type) {
        case CarPorpertyType::Speed: return row.Topspeed;
        case CarPorpertyType::Handling: return row.Tophandling;
        case CarPorpertyType::Armor: return row.Toparmor;
    }
    return 0.0f;
}

// Taken from the model, not from the shown car, so the bars of different cars share one scale.
float CarUpgradeItem::Highest() const {
    const CarsModel& model = CarsModel::Instance();
    switch (type) {
        case CarPorpertyType::Speed: return model.HighestSpeed();
        case CarPorpertyType::Handling: return model.HighestHandling();
        case CarPorpertyType::Armor: return model.HighestArmor();
    }
    return 0.0f;
}

// W x (value - S) / (H - S); a degenerate range (H <= S) gives an empty bar.
float CarUpgradeItem::WidthOf(float value) const {
    const float range = Highest() - static_cast<float>(StartValue);
    if (range <= 0.0f) return 0.0f;
    // With a bar 200 wide, StartValue 100 and a highest value of 300, a value of 150 gives 200 x
    // 50 / 200 = 50. A value below StartValue comes out negative and is cut to 0 where the size is
    // set.
    return m_barSize.x * (value - static_cast<float>(StartValue)) / range;
}

float CarUpgradeItem::CalcWidth() const { return WidthOf(CurrentValue()); }
float CarUpgradeItem::CalcDefaultWidth() const { return WidthOf(ValueAt(0)); }
float CarUpgradeItem::CalcNexttWidth() const { return WidthOf(ValueAt(std::min(CarInfo::MAX_LEVEL, Level() + 1))); }
float CarUpgradeItem::TopWidth() const { return WidthOf(TopValue()); }

void CarUpgradeItem::SetBarWidth(UIImage* bar, float width, float height) {
    if (bar) bar->GetComponent<UIElement>()->SetSize(Vec2(std::max(0.0f, width), height));
}

void CarUpgradeItem::SetCarInfo(CarInfo* info) {
    const CarInfo* before = m_carInfo;
    m_carInfo = info;
    if (!m_carInfo) return;
    const bool max = Level() >= CarInfo::MAX_LEVEL;
    if (UpgradeBtn) UpgradeBtn->SetActive(!max);
    if (MaxFlag) MaxFlag->SetActive(max);
    SetBarWidth(ProgressDefaultImg.Get(), CalcDefaultWidth(), m_barSize.y);
    SetBarWidth(ProgressTipImg.Get(), CalcNexttWidth(), m_barSize.y);
    if (ProgressImg) {
        UIElement* bar = ProgressImg->GetComponent<UIElement>();
        const Vec2 size(std::max(0.0f, CalcWidth()), m_barSize.y);
        // A tween still running would go on writing its own sizes over the one set below.
        m_grow.Kill();
        // The same car again means its values may have changed, so the bar moves to the new width
        // over time; another car's width is set at once.
        if (info == before) {
            m_grow = UITween::Size(*bar, size, GROW_TIME);
        } else {
            bar->SetSize(size);
            // The top value comes from the car's table row, not from its level, so this bar is set
            // on a change of car. It keeps its own height.
            if (TopProgressImg) {
                SetBarWidth(TopProgressImg.Get(), TopWidth(), TopProgressImg->GetComponent<UIElement>()->Size().y);
            }
        }
    }
    UpdateView();
}

void CarUpgradeItem::UpdateView() {
    if (!m_carInfo) return;
    auto show = [](const Ref<GameObject>& o, bool on) {
        if (o) o->SetActive(on);
    };
    if (m_carInfo->Locked()) {
        show(UpgradeBtn, false);
        show(AdBtn, false);
        show(UpgradeEff, false);
        if (ProgressTipImg) ProgressTipImg->Object().SetActive(false);
        // No price either: a locked car cannot be upgraded, and the text would still be the last car's.
        if (CostTxt) CostTxt->Object().SetActive(false);
        return;
    }
    if (CostTxt) CostTxt->Object().SetActive(true);
    const int level = Level();
    const bool below = level < CarInfo::MAX_LEVEL;
    // The enum value serves as the index here and as the cost type below, so its numbering must
    // match both.
    const bool ad = m_carInfo->UpgradeByAdFlags()[static_cast<std::size_t>(type)];
    show(UpgradeBtn, below && !ad);
    show(AdBtn, below && ad);
    const int price = m_carInfo->UpgradeCostOfType(static_cast<int>(type));
    // An ad replaces the price, so with the flag set even a balance of 0 counts as affordable.
    const bool affordable = ad || UserModel::Instance().Diamond() >= price;
    if (CostTxt) {
        CostTxt->SetText(std::to_string(price));
        CostTxt->colour = affordable ? Vec4(1.0f) : UNAFFORDABLE;
    }
    if (UIButton* plus = UpgradeBtn ? UpgradeBtn->GetComponent<UIButton>() : nullptr) {
        ButtonBuilder::Reskin(*plus, UpgradeBtnSkins[affordable ? 0 : 1]);
    }
    show(UpgradeEff, affordable && below);
    if (ProgressTipImg) ProgressTipImg->Object().SetActive(affordable && below);
}

// A price of 500 and a balance of 350 give 150; a balance of 600 gives 0, not -100. The result is
// also 0 where no diamonds are due: no car, a locked car, the top level or an upgrade by ad.
int CarUpgradeItem::Shortfall() const {
    if (!m_carInfo || m_carInfo->Locked() || Level() >= CarInfo::MAX_LEVEL) return 0;
    if (m_carInfo->UpgradeByAdFlags()[static_cast<std::size_t>(type)]) return 0;
    return std::max(0, m_carInfo->UpgradeCostOfType(static_cast<int>(type)) - UserModel::Instance().Diamond());
}

// Raised even if the balance is short, so the listener has to check it. The flag is false for this
// button and true for a watched ad.
void CarUpgradeItem::OnUpgradeBtnClick() {
    GameManager::Vibrate();
    OnUpgradeClick.Raise(this, false);
}

void CarUpgradeItem::OnAdBtnClick() {
    GameManager::Vibrate();
    // The reward may arrive after this call has returned, when the entry may be gone, so the
    // callback holds a Ref and tests it before raising the signal.
    MenuServices::ShowRewardedVideo(GameConsts::PLACEMENT_VIDEO_REWARD_DEFAULT,
                                    MenuServices::OnRewarded([self = Ref<CarUpgradeItem>(this)] {
                                        if (self) self->OnUpgradeClick.Raise(self.Get(), true);
                                    }));
}
