#pragma once
// An oncoming traffic car swerving from a player who comes out towards it:
// a fixed steer of STEER (for a car driving Down, towards -x, the outer edge
// of the oncoming lane) until it is past LEAVE_X, then back to cruising.
//
// It reports the pull-over tag, and rejects every newcomer with that tag
// (further dodges, lane returns, pull-overs queued without clearing first).
#include "ai/CarActionBase.h"
#include "ai/NpcPullOverAction.h"

class CarNpc;

class NpcDodgeAction : public CarActionBase<NpcPullOverAction, CarNpc> {
public:
    static constexpr float STEER = 5.0f;
    static constexpr float LEAVE_X = -3.0f;

    using CarActionBase::CarActionBase;
    void Prepare() override;
    void Update() override;
    bool Filter(const IAction& act) override;
    // Would yield to a pull-over tag, but Filter is asked first and rejects it.
    bool Replace(const IAction& act) override;

    bool reacted = false;  // never read
};
