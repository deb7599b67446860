#pragma once
// Moves the player car to the lane centre it was given (LineX when the
// action starts): steering proportional to the remaining distance, with a
// speed-dependent gain and damping on the heading. Once within 0.5 and
// straight it finishes and either starts again (overshot by more than 0.5)
// or hands over to the adjust action.
//
// It reports the pull-over tag, not a tag of its own: the arbitration and
// the type lookups treat it as a pull-over.
#include "ai/CarActionBase.h"

class CarPlayer;

namespace action_tags {
struct NpcPullOverAction {};  // the traffic pull-over's tag, shared by lane changes
}  // namespace action_tags

class PlayerChangeLaneAction : public CarActionBase<action_tags::NpcPullOverAction, CarPlayer> {
public:
    static constexpr float ARRIVED = 0.5f;
    static constexpr float STRAIGHT = 1.0f;  // degrees of the heading measure
    static constexpr float MAX_STEER = 45.0f;
    static constexpr float MIN_GAIN = 5.0f;

    using CarActionBase::CarActionBase;
    void Prepare() override;
    void Update() override;
    bool Replace(const IAction& act) override;

    // Steering gain at speed v.
    static float Gain(float v, bool inDanger);

    bool reacted = false;  // never read
    int hDirection = 0;    // -1: the head started right of the line, +1 left, 0 within 0.5
    float lineX = 0.0f;
};
