/*
 * Keeps one list entry in step with its car: SetCarInfo stores the car and UpdateView redraws the
 * entry from CarsModel and UserModel. Nothing here listens to either model, so the owner has to
 * call UpdateView after a change of the balance, the lock, or the current or selected car. A click
 * does not change the current car itself; it raises OnItemClick and leaves that to the listener.
 */
#include "ui/menus/CarItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "progression/CarInfo.h"
#include "progression/CarsModel.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"

using namespace engine;

// Copies keep the look, never the listeners of the original.
CarItem::CarItem(const CarItem& other)
    : ComponentOf<CarItem>(other),
      BackImg(other.BackImg),
      CarImg(other.CarImg),
      LockGroup(other.LockGroup),
      PriceTxt(other.PriceTxt),
      LockCover(other.LockCover),
      LockSignImg(other.LockSignImg),
      BackColorNormal(other.BackColorNormal),
      BackColorUnlockable(other.BackColorUnlockable),
      LockSignColorNormal(other.LockSignColorNormal),
      LockSighColorUnlockable(other.LockSighColorUnlockable),
      PriceTxtColorNormal(other.PriceTxtColorNormal),
      PriceTxtColorUnlockable(other.PriceTxtColorUnlockable),
      SelectedFrame(other.SelectedFrame),
      SelectedSign(other.SelectedSign) {}

// A null info unbinds the entry but leaves its last look on screen, since UpdateView then returns
// at once.
void CarItem::SetCarInfo(CarInfo* info) {
    m_carInfo = info;
    UpdateView();
}

void CarItem::UpdateView() {
    if (!m_carInfo) return;
    const CarsModel& model = CarsModel::Instance();
    // Cars are compared by address, so the stored info must be the model's own object, not a copy.
    const bool current = model.CurrentCarInfo() == m_carInfo;
    if (SelectedSign) SelectedSign->SetActive(model.SelectedCarInfo() == m_carInfo);
    if (SelectedFrame) SelectedFrame->SetActive(current);
    GetTransform().SetLocalScale(Vec3(current ? CURRENT_SCALE : 1.0f));
    if (!m_carInfo->Locked()) {
        if (LockGroup) LockGroup->SetActive(false);
        // The background may still have the unlockable colour from before the car was unlocked.
        if (BackImg) BackImg->colour = BackColorNormal;
        return;
    }
    if (LockGroup) LockGroup->SetActive(true);
    const int price = m_carInfo->UnlockCarCost();
    // A balance equal to the price is enough: at a price of 1200, 1200 diamonds lift the cover and
    // 1199 leave it on.
    const bool shortOf = UserModel::Instance().Diamond() < price;
    if (LockCover) LockCover->SetActive(shortOf);
    if (BackImg) BackImg->colour = shortOf ? BackColorNormal : BackColorUnlockable;
    if (LockSignImg) LockSignImg->colour = shortOf ? LockSignColorNormal : LockSighColorUnlockable;
    if (PriceTxt) {
        PriceTxt->colour = shortOf ? PriceTxtColorNormal : PriceTxtColorUnlockable;
        PriceTxt->SetText(std::to_string(price));
    }
}

void CarItem::OnClick() {
    if (!m_carInfo || CarsModel::Instance().CurrentCarInfo() == m_carInfo) return;
    GameManager::Vibrate();
    OnItemClick.Raise(this);
}
