/*
 * Latches the hit flag on the first enter and leaves a routine to clear it; enters during that
 * wait neither restart nor extend it.
 */
#include "vehicles/CarTrigger.h"

#include "engine/core/GameObject.h"

void CarTrigger::OnCreate() { IsHead = GetTransform().LocalPosition().z > 0.0f; }

void CarTrigger::OnTriggerEnter(engine::Collider& other) {
    (void)other;
    if (IsTriggered) return;
    IsTriggered = true;
    StartRoutine(ClearLater());
}

engine::Routine CarTrigger::ClearLater() {
    co_await engine::WaitForSeconds{TRIGGERED_TIME};
    IsTriggered = false;
}
