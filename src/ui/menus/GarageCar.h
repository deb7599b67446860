#pragma once
// One car model of the garage display. Its "Lights" child (the spot lights)
// shows exactly while the car is selected; its optional "Lock" child shows
// exactly while the car is locked, and follows an unlock at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class CarInfo;

class GarageCar : public engine::ComponentOf<GarageCar> {
public:
    static constexpr const char* LIGHTS = "Lights";
    static constexpr const char* LOCK = "Lock";

    // Finds the children; a model without "Lights" logs an error and stops here.
    void OnStart() override;
    void OnDestroy() override;

    void SetCarInfo(CarInfo* info);
    CarInfo* GetCarInfo() const { return m_carInfo; }
    bool Selected() const { return m_selected; }
    void SetSelected(bool selected);

private:
    void UpdateLockState();
    void Unsubscribe();

    bool m_selected = false;
    engine::Ref<engine::GameObject> m_lights;
    engine::Ref<engine::GameObject> m_lock;
    CarInfo* m_carInfo = nullptr;
    int m_unlockToken = 0;
};
