#pragma once
// A component kind a scene may carry on a stand-in car; it does nothing.
#include "engine/core/Component.h"

class CarFakePlayer : public engine::ComponentOf<CarFakePlayer> {
public:
    void OnCreate() override {}
    void OnUpdate() override {}
};
