#pragma once
// The player car's straightening after a lane change (see AdjustActionBase).
#include "ai/AdjustActionBase.h"
#include "vehicles/CarPlayer.h"

class PlayerAdjustAction : public AdjustActionBase<PlayerAdjustAction, CarPlayer> {
public:
    using AdjustActionBase::AdjustActionBase;
};
