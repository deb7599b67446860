/*
 * Keeps a display car's lights and padlock in step with its selection and lock state. The setters
 * may run before OnStart: they store their value, and OnStart applies it once the children are
 * found.
 */
#include "ui/menus/GarageCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "progression/CarInfo.h"

void GarageCar::OnStart() {
    m_lights = Object().FindChild(LIGHTS);
    if (!m_lights) {
        engine::Log::Error("Can not find Lights gameobject in car " + Object().Name());
        return;
    }
    m_lights->SetActive(m_selected);
    m_lock = Object().FindChild(LOCK);
    UpdateLockState();
}

void GarageCar::OnDestroy() { Unsubscribe(); }

void GarageCar::Unsubscribe() {
    if (m_carInfo && m_unlockToken) m_carInfo->UnsubscribeUnlock(m_unlockToken);
    // Zero stands for no subscription, so a repeated call does nothing.
    m_unlockToken = 0;
}

void GarageCar::UpdateLockState() {
    if (m_lock && m_carInfo) m_lock->SetActive(m_carInfo->Locked());
}

void GarageCar::SetCarInfo(CarInfo* info) {
    // Must come before m_carInfo changes, since the token belongs to the old car.
    Unsubscribe();
    m_carInfo = info;
    if (m_carInfo) m_unlockToken = m_carInfo->SubscribeUnlock([this] { UpdateLockState(); });
    UpdateLockState();
}

void GarageCar::SetSelected(bool selected) {
    m_selected = selected;
    if (m_lights) m_lights->SetActive(selected);
}
