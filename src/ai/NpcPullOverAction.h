#pragma once
// The traffic car's pull-over, for good: engine off and the left wheels'
// sideways grip back at once; after a reaction time of RESPONSE_TIME it
// steers to its own roadside (+x for an Up car, -x for a Down car) and brakes
// hard once it has left the road (|x| > ROADSIDE_X). It keeps asking to be
// destroyed once behind the player. Never finishes; rejects every newcomer
// with its tag and yields to none.
#include "ai/CarActionBase.h"

class CarNpc;

class NpcPullOverAction : public CarActionBase<NpcPullOverAction, CarNpc> {
public:
    static constexpr float RESPONSE_TIME = 0.1f;  // seconds
    static constexpr float STEER = 15.0f;
    static constexpr float SIDEWAYS_STIFFNESS = 3.0f;
    static constexpr float ROADSIDE_X = 5.0f;
    static constexpr float STOP_BRAKE = 100000000.0f;

    using CarActionBase::CarActionBase;
    void Prepare() override;
    void Update() override;
    bool Filter(const IAction& act) override;

    bool Stopped() const { return m_stopped; }
    float ResponseTime() const { return m_responseTime; }

    bool reacted = false;

private:
    bool m_stopped = false;
    float m_responseTime = 0.0f;
};
