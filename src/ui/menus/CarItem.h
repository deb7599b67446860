#pragma once
// One entry of the garage's car list: the car's picture, its lock group
// (cover, lock sign and price, in the colours of an affordable or an
// unaffordable car), a sign on the selected (raced) car and a frame on the
// current (shown) car, which is also drawn 10% larger.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/Signal.h"

namespace engine {
class GameObject;
class UIImage;
class UIText;
}  // namespace engine
class CarInfo;

class CarItem : public engine::ComponentOf<CarItem> {
public:
    static constexpr float CURRENT_SCALE = 1.1f;

    Signal<CarItem*> OnItemClick;
    engine::Ref<engine::UIImage> BackImg;
    engine::Ref<engine::UIImage> CarImg;
    engine::Ref<engine::GameObject> LockGroup;
    engine::Ref<engine::UIText> PriceTxt;
    engine::Ref<engine::GameObject> LockCover;
    engine::Ref<engine::UIImage> LockSignImg;
    engine::Vec4 BackColorNormal{1.0f};
    engine::Vec4 BackColorUnlockable{1.0f};
    engine::Vec4 LockSignColorNormal{1.0f};
    engine::Vec4 LockSighColorUnlockable{1.0f};
    engine::Vec4 PriceTxtColorNormal{1.0f};
    engine::Vec4 PriceTxtColorUnlockable{1.0f};
    engine::Ref<engine::GameObject> SelectedFrame;
    engine::Ref<engine::GameObject> SelectedSign;

    CarItem() = default;
    CarItem(const CarItem& other);

    void SetCarInfo(CarInfo* info);
    CarInfo* GetCarInfo() const { return m_carInfo; }
    void UpdateView();
    // Bound to the entry's button: vibrates and raises OnItemClick, unless
    // the entry's car is already the current car.
    void OnClick();

private:
    CarInfo* m_carInfo = nullptr;
};
