#pragma once
// Sends a drifting traffic car back to its lane line with a fixed steer of
// STEER towards it, and hands over to cruising once it is back on the line.
//
// It reports the pull-over tag. While the car is still on the side of the
// line recorded at Prepare, it rejects newcomers with that tag (the AI asks
// again every frame while the car is off track); any other newcomer
// replaces it.
#include "ai/CarActionBase.h"
#include "ai/NpcPullOverAction.h"

class CarNpc;

class NpcDriveToLineAction : public CarActionBase<NpcPullOverAction, CarNpc> {
public:
    static constexpr float STEER = 10.0f;

    using CarActionBase::CarActionBase;
    void Prepare() override;
    void Update() override;
    bool Filter(const IAction& act) override;
    bool Replace(const IAction& act) override;
    // Whether, as the current action, it turns away another return to the line.
    bool RejectsAnother() const;

    bool reacted = false;  // never read
    int drivingTrackSide = 0;  // the car's side of the line at Prepare (+1 right of it, from the driver's seat)
};
