#pragma once
// A collectable diamond of bonus levels. The first body to enter its trigger
// takes it: the race gets 10 diamonds, a pick-up effect stays where the gem
// was and another goes with the player car. The physics layers decide which
// bodies can reach a gem; the gem itself does not look.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Gem : public engine::ComponentOf<Gem> {
public:
    engine::Ref<engine::GameObject> effPrefab;         // left where the gem was
    engine::Ref<engine::GameObject> effDiamondPrefab;  // attached to the player car

    void OnTriggerEnter(engine::Collider& other) override;
    bool Collected() const { return m_collected; }

private:
    bool m_collected = false;
};
