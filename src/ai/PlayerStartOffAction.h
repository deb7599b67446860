#pragma once
// Steers the player car in from the roadside (x = 5) until its front wheels
// are within 0.4 of the lane centre, then hands over to the driving action.
#include "ai/CarActionBase.h"

class CarPlayer;

class PlayerStartOffAction : public CarActionBase<PlayerStartOffAction, CarPlayer> {
public:
    static constexpr float START_STEER = -5.0f;
    static constexpr float ARRIVED = 0.4f;

    using CarActionBase::CarActionBase;
    void Prepare() override;
    void Update() override;
    bool Replace(const IAction& act) override;
};
