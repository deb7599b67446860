#pragma once
// A trigger volume of a car (under its "Triggers" child) that tells which
// part of the car was hit: it reads triggered for 0.1 s after any collider
// enters it. Head volumes (in front of the car's centre) make smoke when they
// are crushed.
#include "engine/core/Component.h"

class CarTrigger : public engine::ComponentOf<CarTrigger> {
public:
    static constexpr float TRIGGERED_TIME = 0.1f;

    bool IsTriggered = false;
    bool IsHead = false;       // local z > 0, set at creation
    float DamageScale = 1.0f;  // deformation force of this volume

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Its routine ends when the volume is switched off (detail level), so the
    // flag is cleared there too rather than left set for good.
    void OnDisable() override { IsTriggered = false; }

private:
    engine::Routine ClearLater();
};
