#pragma once
// Stops the police car's sideways drift after a lane change. Its reference
// line is x = 0, the road's centre line, not the lane centre: `lineX` is
// never assigned. It steers against a drift away from that line and finishes
// (handing over to the driving action) as soon as the car is not drifting
// away from it.
#include "ai/CarActionBase.h"

class CarCop;

class CopAdjustAction : public CarActionBase<CopAdjustAction, CarCop> {
public:
    static constexpr float PREPARE_STEER = 5.0f;
    static constexpr float TOLERANCE = 0.01f;
    static constexpr float LOOK_AHEAD = 100.0f;

    using CarActionBase::CarActionBase;
    void Prepare() override;
    void Update() override;
    bool Replace(const IAction& act) override;

    bool reacted = false;  // never read
    int drivingTrackSide = 0;
    float lineX = 0.0f;  // never set
};
