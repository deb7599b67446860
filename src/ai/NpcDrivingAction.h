#pragma once
// Cruising: each physics step the traffic car steers along its lane line
// (the line's heading minus the car's yaw, taken the short way round), moves
// on to the next waypoint pair when it has passed the one ahead, and asks to
// be destroyed when no waypoint is left ahead or it has fallen behind the
// player. Never finishes by itself; any newcomer replaces it.
#include "ai/CarActionBase.h"

class CarNpc;

class NpcDrivingAction : public CarActionBase<NpcDrivingAction, CarNpc> {
public:
    using CarActionBase::CarActionBase;
    void Update() override;
    bool Replace(const IAction& act) override;

    // The steering angle that turns a car at `yaw` onto a line heading
    // `lineAngle`: zero along the line, in (-180, 180].
    static float SteerAlong(float lineAngle, float yaw);
};
