/*
 * Runs the car list and the main button that goes with it. A tapped entry or a SHOW_CAR event
 * leads to the same steps: refresh the entries, find the one of the current car, update the button
 * and scroll to it. CarsModel holds the choice; m_currentCarItem only caches the matching entry. A
 * changed diamond balance refreshes the entries and the button but leaves the list where it is.
 */
#include "ui/menus/BottomPanel.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITween.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "foundation/SoundManager.h"
#include "progression/CarsModel.h"
#include "progression/LevelTpl.h"
#include "progression/LevelKind.h"
#include "progression/LevelStarsModel.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"
#include "ui/menus/CarItem.h"
#include "ui/menus/MainSceneUI.h"
#include "ui/menus/ShortfallNotice.h"
#include "ui/theme/Palette.h"

namespace {
const engine::Vec4 STAR_NOT_WON = Palette::WithAlpha(Palette::TEXT, 0.25f);
}  // namespace

using namespace engine;

void BottomPanel::OnStart() {
    const auto& infos = CarsModel::Instance().CarInfoList();
    // Entries and cars are paired by index up to the shorter list. The entries get plain pointers;
    // the model keeps ownership.
    for (std::size_t i = 0; i < CarItems.size() && i < infos.size(); ++i) {
        if (!CarItems[i]) continue;
        CarItems[i]->SetCarInfo(infos[i].get());
        // The subscription is kept so that OnDestroy can drop it; the callback captures this.
        m_itemClicks.push_back(CarItems[i]->OnItemClick.Subscribe([this](CarItem* item) { OnItemClick(item); }));
    }
    Dispatcher& dispatcher = Dispatcher::Instance();
    dispatcher.AddObserver(&Object(), EventName::SHOW_CAR, [this](const std::any& param) {
        const Dispatcher::Param* p = Dispatcher::AsParam(param);
        OnShowCarChanged(p ? p->intValue : 0);
    });
    dispatcher.AddObserver(&Object(), EventName::DIAMOND_CHANGED, [this](const std::any&) { OnDiamondChanged(); });
    FindCurrentItem();
    StartRoutine(CenterAfterLayout());
}

void BottomPanel::OnDestroy() {
    Dispatcher::Instance().RemoveObserver(&Object(), EventName::SHOW_CAR);
    Dispatcher::Instance().RemoveObserver(&Object(), EventName::DIAMOND_CHANGED);
    m_itemClicks.clear();
}

// The scroll target depends on sizes that the layout has to settle first, so the centring waits
// for the end of the frame. It jumps, so that the panel does not open with a scrolling list.
Routine BottomPanel::CenterAfterLayout() {
    co_await EndOfFrame{};
    CenterCar(false);
}

void BottomPanel::StartLevel() {
    GameManager::Vibrate();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(ENGINE_START);
    if (mainSceneUI) mainSceneUI->StartLevel();
}

void BottomPanel::UnlockCar() {
    GameManager::Vibrate();
    if (!mainSceneUI) return;
    mainSceneUI->PlayTransition([this] {
        // Looked up when the transition runs this, not at the press, so it is the entry current at
        // that moment.
        CarInfo* car = m_currentCarItem ? m_currentCarItem->GetCarInfo() : nullptr;
        if (!car) return;
        car->UnlockCar();
        CarsModel::Instance().SetCurrentCar(car, 0);
        RefreshItems();
        UpdateMainBtn();
    });
}

void BottomPanel::ShowShortfall() {
    GameManager::Vibrate();
    const CarInfo* car = CarsModel::Instance().CurrentCarInfo();
    // Passes on what is still missing: with a price of 500 and a balance of 320 the notice gets
    // 180.
    if (car && car->Locked() && notice) notice->Show(car->UnlockCarCost() - UserModel::Instance().Diamond());
}

void BottomPanel::OnShowCarChanged(int origin) {
    // Changes marked ORIGIN come from OnItemClick, which refreshes and centres by itself; handling
    // them here would do the work twice.
    if (origin == ORIGIN) return;
    RefreshItems();
    FindCurrentItem();
    CenterCar(true);
}

void BottomPanel::OnDiamondChanged() {
    // The balance does not alter which car is current, so the cached entry stays valid.
    RefreshItems();
    UpdateMainBtn();
}

void BottomPanel::OnItemClick(CarItem* item) {
    CarsModel::Instance().SetCurrentCar(item->GetCarInfo(), ORIGIN);
    RefreshItems();
    FindCurrentItem();
    CenterCar(true);
}

void BottomPanel::RefreshItems() {
    for (const Ref<CarItem>& item : CarItems) {
        if (item) item->UpdateView();
    }
}

void BottomPanel::FindCurrentItem() {
    // Emptied first, so that no stale entry remains when none matches; CenterTarget then falls
    // back to 0.
    m_currentCarItem.Reset();
    const CarInfo* current = CarsModel::Instance().CurrentCarInfo();
    for (const Ref<CarItem>& item : CarItems) {
        if (item && item->GetCarInfo() == current) {
            m_currentCarItem = item;
            break;
        }
    }
    UpdateMainBtn();
}

// Shows one of three buttons: start for an unlocked car, unlock when the balance covers the price,
// progress otherwise. At a price of 500, a balance of 500 gives unlock, while 320 gives "320/500"
// with the bar at 0.64.
void BottomPanel::UpdateMainBtn() {
    const CarInfo* car = CarsModel::Instance().CurrentCarInfo();
    // Without a current car the buttons keep their last state.
    if (!car) return;
    const int balance = UserModel::Instance().Diamond();
    const int price = car->UnlockCarCost();
    const bool locked = car->Locked();
    if (StartBtn) StartBtn->SetActive(!locked);
    if (UnlockBtn) UnlockBtn->SetActive(locked && balance >= price);
    if (GemProgressBtn) GemProgressBtn->SetActive(locked && balance < price);
    if (!locked) {
        ShowStart();
    } else if (balance >= price) {
        if (UnlockPriceTxt) UnlockPriceTxt->SetText(std::to_string(price));
    } else {
        if (GemProgressTxt) GemProgressTxt->SetText(std::to_string(balance) + "/" + std::to_string(price));
        // The test on price keeps the division away from zero.
        if (GemProgressImg) GemProgressImg->SetFillAmount(price > 0 ? static_cast<float>(balance) / price : 1.0f);
    }
}

void BottomPanel::ShowStart() {
    // The stored level counts from 0, so level 0 reads "Level 1".
    std::string label = "Level " + std::to_string(UserModel::Instance().CurrentLevel() + 1);
    const LevelKind::Button button = LevelKind::Of(GameManager::Instance()->CurrentLevelTpl()).button;
    label += button.captionSuffix;
    // The skin value indexes both the text colours and the button skins, so a new skin needs an
    // entry in each.
    const auto look = static_cast<std::size_t>(button.skin);
    if (StartBtnTxt) {
        StartBtnTxt->SetText(label);
        StartBtnTxt->colour = StartBtnTxtColors[look];
    }
    if (UIImage* skin = StartBtn ? StartBtn->GetComponent<UIImage>() : nullptr) {
        skin->colour = StartBtnSkins[look].top;
        skin->gradient = true;
        skin->gradientBottom = StartBtnSkins[look].bottom;
    }
    // UpdateMainBtn gets here only for an unlocked car, so the stars are not refreshed by it while
    // a locked one is selected.
    ShowStars();
}

void BottomPanel::ShowStars() {
    const LevelStarsModel& stars = LevelStarsModel::Instance();
    const int best = stars.Best(GameManager::Instance()->CurrentLevelTpl().ID);
    for (std::size_t i = 0; i < LevelStars.size(); ++i) {
        // With a best of 2, indices 0 and 1 turn gold and the rest stay faint.
        if (LevelStars[i]) LevelStars[i]->colour = static_cast<int>(i) < best ? Palette::GOLD : STAR_NOT_WON;
    }
    if (StarsTotalTxt) StarsTotalTxt->SetText(std::to_string(stars.Total()));
}

// The entry's middle at the viewport's middle, as far as the list's ends
// allow. (Dividing the entry's offset by the whole content width would leave
// entries near the right end outside the view.)
float BottomPanel::CenterTarget() const {
    // 0 is the start of the list, used when there is nothing to centre on.
    if (!m_currentCarItem || !CarsScrollRect) return 0.0f;
    const UIElement* entry = m_currentCarItem->GetComponent<UIElement>();
    if (!entry) return 0.0f;
    return std::clamp(CarsScrollRect->NormalizedPositionToCenter(*entry).x, 0.0f, 1.0f);
}

void BottomPanel::CenterCar(bool tween) {
    // A scroll still running would go on moving the list against the new target.
    m_tween.Kill();
    if (!CarsScrollRect) return;
    const float target = CenterTarget();
    if (tween) {
        // On completion the handle is replaced by an empty one, so that the finished tween is not
        // kept.
        m_tween = UITween::ScrollHorizontal(*CarsScrollRect, target, CENTRE_TIME)
                      .SetEase(Ease::InSine)
                      .OnComplete([this] { m_tween = Tween(); });
    } else {
        CarsScrollRect->SetHorizontalNormalizedPosition(target);
    }
}
