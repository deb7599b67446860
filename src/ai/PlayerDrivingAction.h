#pragma once
// Holds the player car's heading along the road: the wheels turn against the
// car's yaw. Never finishes by itself; any newcomer replaces it.
#include "ai/CarActionBase.h"

class CarPlayer;

class PlayerDrivingAction : public CarActionBase<PlayerDrivingAction, CarPlayer> {
public:
    using CarActionBase::CarActionBase;
    void Update() override;
    bool Replace(const IAction& act) override;
};
