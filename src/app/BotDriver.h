#pragma once
// A skilled driver for measuring balance (--bot): it holds and releases the
// pointer as a good player would, from what a player sees of the road, so a
// race it loses is one a careful player could lose too. It sits where the
// input comes from (an input source, sampled at the start of every frame)
// and decides from the race as the last frame left it.
//
// Each frame, in its own lane: when a slower car ahead holds it up, it plans
// an overtake: the return slot is the first gap in its lane, past that car
// and any car packed close behind it, long enough to pull back into; the
// time to reach it comes from its speed, its acceleration and the slot's
// speed. It swings out only when every oncoming car is still far enough off
// to meet it after it is back, with a margin.
// In the oncoming lane: it goes back as soon as its own lane is free beside
// it and either nothing slow is left close ahead or the oncoming traffic
// leaves no time to pass it too; when an oncoming car comes too close it goes
// back at once.
// On a chase it also swings out of the police car's way when it comes up
// fast behind, if the oncoming lane is clear for a while.
// On bonus levels it follows the gems from lane to lane.
//
// An inner source (the window, or a script) is sampled first; the bot holds
// the pointer as a touch.
#include <memory>
#include <vector>

#include "engine/input/Input.h"

class Car;
class CarPlayer;
class RaceView;

class BotDriver final : public engine::InputSource {
public:
    // Planning values, in metres, seconds and metres per second.
    static constexpr float LOOK_AHEAD = 70.0f;         // a slow car this close ahead is worth passing
    static constexpr float SLOWER_BY = 3.0f;           // ... when it is at least this much slower than the top speed
    static constexpr float SLOT_ROOM = 12.0f;          // free lane length needed to pull back in
    static constexpr float RETURN_AHEAD = 2.5f;        // pull back in this far clear of the passed car
    static constexpr float POWER_SHARE = 0.8f;         // of the full push the plan counts on
    static constexpr float LANE_CHANGE_TIME = 0.5f;    // to be back in the own lane after the release
    static constexpr float SAFETY_TIME = 0.5f;         // spare time before an oncoming car arrives
    static constexpr float ABORT_TIME = 1.6f;          // an oncoming car closer than this in time: go back now
    static constexpr float MAX_PASS_TIME = 9.0f;       // no plan longer than this
    static constexpr float BESIDE_BEHIND = 3.0f;       // own-lane room needed behind the car to return
    static constexpr float RETURN_BRAKING = 12.0f;     // deceleration assumed when returning behind a slower car
    static constexpr float GEM_LOOK_AHEAD = 60.0f;
    static constexpr float POLICE_TIME = 3.5f;         // a police car this close behind in the own lane, in time ...
    static constexpr float POLICE_CLOSING = 4.0f;      // ... and closing at least this fast is dodged
    static constexpr float ESCAPE_TIME = 2.5f;         // the oncoming lane must be clear this long to dodge

    explicit BotDriver(std::unique_ptr<engine::InputSource> inner = nullptr) : m_inner(std::move(inner)) {}

    void Sample(engine::Input& input, float time) override;

    // The decision for one frame, without touching any input: true to hold the pointer.
    static bool WantsLeftLane(const RaceView& game, bool holding);

private:
    std::unique_ptr<engine::InputSource> m_inner;
    bool m_holding = false;
};
