/*
 * Keeps the three upgrade items on the current car and carries out their requests. ShowCurrentCar
 * hands the car to the items; OnUpgrade, reached through their click signal, applies the upgrade,
 * switches the advertisement offer and then refreshes all three. What OnStart registers is undone
 * in OnDestroy, because the callbacks hold this panel's pointer.
 */
#include "ui/menus/CarUpgradePanel.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "progression/CarInfo.h"
#include "progression/CarsModel.h"
#include "ui/menus/ShortfallNotice.h"

using namespace engine;

void CarUpgradePanel::OnStart() {
    Dispatcher& dispatcher = Dispatcher::Instance();
    dispatcher.AddObserver(&Object(), EventName::SHOW_CAR, [this](const std::any&) { ShowCurrentCar(); });
    dispatcher.AddObserver(&Object(), EventName::DIAMOND_CHANGED, [this](const std::any&) { UpdateItems(); });
    // The observers report later changes only, so the first car is fetched directly.
    ShowCurrentCar();
    const Ref<CarUpgradeItem> items[] = {SpeedItem, HandlingItem, ArmorItem};
    for (int i = 0; i < 3; ++i) {
        if (items[i]) m_clicks[i] = items[i]->OnUpgradeClick.Subscribe([this](CarUpgradeItem* item, bool ad) { OnUpgrade(item, ad); });
    }
}

void CarUpgradePanel::OnDestroy() {
    Dispatcher::Instance().RemoveObserver(&Object(), EventName::SHOW_CAR);
    Dispatcher::Instance().RemoveObserver(&Object(), EventName::DIAMOND_CHANGED);
    for (auto& c : m_clicks) c.Disconnect();
}

void CarUpgradePanel::ShowCurrentCar() {
    m_carInfo = CarsModel::Instance().CurrentCarInfo();
    // With no current car the widgets keep their last content, and OnUpgrade ignores clicks
    // because m_carInfo is null.
    if (!m_carInfo) return;
    if (CarName) CarName->SetText(m_carInfo->Tpl().Name);
    for (const Ref<CarUpgradeItem>& item : {SpeedItem, HandlingItem, ArmorItem}) {
        if (item) item->SetCarInfo(m_carInfo);
    }
}

void CarUpgradePanel::OnUpgrade(CarUpgradeItem* item, bool ad) {
    if (!m_carInfo || !item) return;
    // Read before the upgrade, which can change the level and balance that the shortfall is worked
    // out from.
    const int missing = ad ? 0 : item->Shortfall();
    m_carInfo->UpgradeByType(static_cast<int>(item->type));  // a refused upgrade changes nothing
    if (ad) {
        CarsModel::Instance().ResetAdUpgradeTime();
    } else {
        CarsModel::Instance().TryChangeToAdUpgradeMode();
    }
    item->SetCarInfo(m_carInfo);
    // Comes after the offer has been switched, so the other two items pick up the new state as
    // well.
    UpdateItems();
    if (missing > 0 && notice) notice->Show(missing);
}

void CarUpgradePanel::UpdateItems() {
    for (const Ref<CarUpgradeItem>& item : {SpeedItem, HandlingItem, ArmorItem}) {
        if (item) item->UpdateView();
    }
}
