#pragma once
// Steers like the driving action (against the car's yaw) and never finishes
// by itself. No police operation queues it: CarCop::Rush does nothing.
#include "ai/CarActionBase.h"

class CarCop;

class CopRushAction : public CarActionBase<CopRushAction, CarCop> {
public:
    using CarActionBase::CarActionBase;
    void Update() override;
    bool Replace(const IAction& act) override;
};
