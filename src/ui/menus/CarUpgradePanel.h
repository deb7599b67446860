#pragma once
// The upgrade panel of the garage: the name of the car shown and its three
// upgrade items. Follows "showCar" (whatever its origin) and
// "diamondChanged"; an item's request upgrades the car shown, then opens or
// closes the advertisement offer. A request the balance cannot pay shows
// the shortfall notice.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/menus/CarUpgradeItem.h"

namespace engine {
class UIText;
}
class CarInfo;
class ShortfallNotice;

class CarUpgradePanel : public engine::ComponentOf<CarUpgradePanel> {
public:
    engine::Ref<engine::UIText> CarName;
    engine::Ref<CarUpgradeItem> SpeedItem;
    engine::Ref<CarUpgradeItem> HandlingItem;
    engine::Ref<CarUpgradeItem> ArmorItem;
    engine::Ref<ShortfallNotice> notice;

    void OnStart() override;
    void OnDestroy() override;

    CarInfo* GetCarInfo() const { return m_carInfo; }

private:
    void ShowCurrentCar();
    void OnUpgrade(CarUpgradeItem* item, bool ad);
    void UpdateItems();

    CarInfo* m_carInfo = nullptr;
    CarUpgradeItem::UpgradeClickEvent::Connection m_clicks[3];
};
