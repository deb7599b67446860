#pragma once
// The police car's straightening after a lane change (see AdjustActionBase).
#include "ai/AdjustActionBase.h"
#include "vehicles/CarCop.h"

class CopAdjustAction : public AdjustActionBase<CopAdjustAction, CarCop> {
public:
    using AdjustActionBase::AdjustActionBase;
};
