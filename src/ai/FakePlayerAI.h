#pragma once
// A component kind a scene may carry; it does nothing.
#include "engine/core/Component.h"

class FakePlayerAI : public engine::ComponentOf<FakePlayerAI> {
public:
    void OnCreate() override {}
    void OnUpdate() override {}
};
