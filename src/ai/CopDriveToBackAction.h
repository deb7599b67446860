#pragma once
// Moves the police car to the right roadside (x = 5) and holds it straight
// there, so that the player can get by. It uses the lane-change steering law
// until the head is within 0.5 of x = 5 and straight, then only steers
// against the yaw. It never finishes by itself: DriveNormal replaces it.
// While it is queued or current, further drive-to-back requests are rejected.
#include "ai/CarActionBase.h"

class CarCop;

class CopDriveToBackAction : public CarActionBase<CopDriveToBackAction, CarCop> {
public:
    static constexpr float ROADSIDE_X = 5.0f;
    static constexpr float PREPARE_STEER = 5.0f;

    using CarActionBase::CarActionBase;
    void Prepare() override;
    void Update() override;
    bool Filter(const IAction& act) override;
    bool Replace(const IAction& act) override;

    bool reacted = false;  // never read
    int hDirection = 0;    // -1: started right of the roadside line, +1 left of it
    float lineX = 0.0f;
    bool aligning = false;  // arrived: only holding the heading
};
