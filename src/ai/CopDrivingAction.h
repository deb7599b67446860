#pragma once
// Holds the police car's heading along the road: the wheels turn against the
// car's yaw. Never finishes by itself; any newcomer replaces it.
#include "ai/CarActionBase.h"

class CarCop;

class CopDrivingAction : public CarActionBase<CopDrivingAction, CarCop> {
public:
    using CarActionBase::CarActionBase;
    void Update() override;
    bool Replace(const IAction& act) override;
};
