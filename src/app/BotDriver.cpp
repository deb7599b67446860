#include "app/BotDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "foundation/GameConsts.h"
#include "race/GameManager.h"
#include "race/Gem.h"
#include "race/RaceView.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarCop.h"
#include "vehicles/CarPlayer.h"

namespace {

constexpr float DEFAULT_LENGTH = 4.8f;
constexpr float LANE_HALF_WIDTH = 1.5f;
constexpr float PLAN_STEP = 0.05f;
constexpr float NEVER = std::numeric_limits<float>::infinity();

// What the bot sees of one car.
struct Seen {
    float z = 0.0f;
    float speed = 0.0f;  // along the road, signed: oncoming cars negative
    float length = DEFAULT_LENGTH;
    float Front() const { return z + length * 0.5f; }
    float Rear() const { return z - length * 0.5f; }
};

float Length(const Car& car) {
    const CarConfig* config = car.Config();
    const engine::GameObject* body = config ? config->PaintableBody.Get() : nullptr;
    const auto* box = body ? body->GetComponent<engine::BoxCollider>() : nullptr;
    return box ? box->Size().z : DEFAULT_LENGTH;
}

Seen See(const Car& car) {
    const float v = car.Rigid() ? car.Rigid()->Velocity().z : 0.0f;
    return {car.Position().z, v, Length(car)};
}

// The cars that are in a lane (by x, as a player sees them), in z order.
struct LaneView {
    std::vector<Seen> own;       // driving up the own lane, pulled-over cars left out
    std::vector<Seen> oncoming;  // anything in the oncoming lane
};

LaneView Look(const RaceView& game, const CarPlayer& player) {
    LaneView road;
    for (const Car* car : game.AllCars()) {
        if (car == &player || car->IsPullOver()) continue;
        const float x = car->Position().x;
        if (std::abs(x - GameConsts::ROAD_RIGHT_X) < LANE_HALF_WIDTH) road.own.push_back(See(*car));
        if (std::abs(x - GameConsts::ROAD_LEFT_X) < LANE_HALF_WIDTH) road.oncoming.push_back(See(*car));
    }
    return road;
}

// Where in the own lane the bot can pull back in, ahead of `from`: the front
// of the last car of the group it must pass, plus the margin.
struct Slot {
    float z = 0.0f;      // the bot's centre must reach this
    float speed = 0.0f;  // of the car it returns in front of
};

Slot FindSlot(const std::vector<Seen>& own, std::size_t first, float myLength) {
    std::size_t last = first;
    while (last + 1 < own.size() && own[last + 1].Rear() - own[last].Front() < BotDriver::SLOT_ROOM + myLength) ++last;
    return {own[last].Front() + myLength * 0.5f + BotDriver::RETURN_AHEAD, own[last].speed};
}

// What the car can gain at full power at speed v: its driven wheels' push,
// less the drag, a little short of it since the engine eases in.
struct Power {
    float force = 0.0f;  // newtons at full torque
    float mass = 1.0f;
    float drag = 0.0f;
    float At(float v) const { return BotDriver::POWER_SHARE * force / mass - drag * v; }
};

Power PowerOf(const CarPlayer& player) {
    Power p;
    const engine::RigidBody* body = player.Rigid();
    const CarConfig* config = player.Config();
    if (!body || !config) return p;
    p.mass = std::max(body->Mass(), 1.0f);
    p.drag = body->Drag();
    for (const AxleInfo& axle : config->axleInfos) {
        if (!axle.motor) continue;
        for (const auto& wheel : {axle.leftCollider, axle.rightCollider}) {
            if (wheel && wheel->Radius() > 0.0f) p.force += player.MaxMotorTorque / wheel->Radius();
        }
    }
    return p;
}

// Seconds until the bot's centre reaches `slot`, accelerating from `v` to `top`.
float TimeToReach(float z, float v, float top, const Power& power, const Slot& slot) {
    float ahead = slot.z - z;
    float t = 0.0f;
    while (ahead > 0.0f) {
        if (t > BotDriver::MAX_PASS_TIME) return NEVER;
        v = std::min(top, v + std::max(power.At(v), 0.0f) * PLAN_STEP);
        ahead -= (v - slot.speed) * PLAN_STEP;
        t += PLAN_STEP;
    }
    return t;
}

// Seconds until the nearest oncoming car ahead meets the bot, if the bot
// holds speed `v`.
float TimeToMeet(const std::vector<Seen>& oncoming, float z, float v, float myLength) {
    float best = NEVER;
    for (const Seen& c : oncoming) {
        const float gap = c.Rear() - (z + myLength * 0.5f);
        if (c.Front() < z - myLength * 0.5f) continue;  // already behind
        const float closing = v - c.speed;                // c.speed is negative for oncoming traffic
        if (gap <= 0.0f) return 0.0f;
        if (closing > 0.0f) best = std::min(best, gap / closing);
    }
    return best;
}

// Whether the whole pass (out, past, back) ends before the oncoming traffic arrives.
bool PassIsSafe(const LaneView& road, float z, float v, float top, const Power& power, float myLength,
                const Slot& slot) {
    const float pass = TimeToReach(z, v, top, power, slot);
    if (pass == NEVER) return false;
    const float needed = pass + BotDriver::LANE_CHANGE_TIME + BotDriver::SAFETY_TIME;
    // Judged at the speed reached on the way: the faster the bot, the sooner they meet.
    const float vEnd = std::min(top, v + std::max(power.At(v), 0.0f) * pass);
    return TimeToMeet(road.oncoming, z, 0.5f * (v + vEnd), myLength) > needed;
}

std::size_t FirstAhead(const std::vector<Seen>& cars, float z) {
    std::size_t i = 0;
    while (i < cars.size() && cars[i].z <= z) ++i;
    return i;
}

// The own lane is free beside the bot, with room to slow down behind the next car.
bool OwnLaneFreeBeside(const std::vector<Seen>& own, float z, float v, float myLength) {
    for (const Seen& c : own) {
        const float closing = std::max(0.0f, v - c.speed);
        const float room = closing * closing / (2.0f * BotDriver::RETURN_BRAKING) + BotDriver::RETURN_AHEAD;
        const bool behind = c.Front() < z - myLength * 0.5f - BotDriver::BESIDE_BEHIND;
        const bool ahead = c.Rear() > z + myLength * 0.5f + room;
        if (!behind && !ahead) return false;
    }
    return true;
}

bool HeldUp(const Seen& ahead, float z, float top) {
    return ahead.z - z < BotDriver::LOOK_AHEAD && ahead.speed < top - BotDriver::SLOWER_BY;
}

// Bonus levels: the lane of the next gem ahead, if one is close.
int GemLane(float z) {
    float best = BotDriver::GEM_LOOK_AHEAD;
    int lane = 0;
    for (const Gem* gem : engine::GameObject::FindObjectsOfType<Gem>()) {
        if (gem->Collected() || !gem->Object().ActiveInHierarchy()) continue;
        const engine::Vec3 p = gem->Object().GetTransform().Position();
        const float d = p.z - z;
        if (d > 0.0f && d < best) {
            best = d;
            lane = p.x < 0.0f ? -1 : 1;
        }
    }
    return lane;
}

// On a chase: the police car comes up fast behind in the own lane.
bool PoliceClosing(const RaceView& game, const CarPlayer& player) {
    const CarCop* cop = game.Cop();
    if (!cop || !cop->Chasing() || cop->IsPullOver()) return false;
    const float behind = player.Position().z - cop->Position().z;
    const float closing = cop->Speed() - player.Speed();
    return std::abs(cop->Position().x - GameConsts::ROAD_RIGHT_X) < LANE_HALF_WIDTH && behind > 0.0f &&
           closing > BotDriver::POLICE_CLOSING && behind < closing * BotDriver::POLICE_TIME;
}

}  // namespace

bool BotDriver::WantsLeftLane(const RaceView& game, bool holding) {
    const CarPlayer* player = game.Player();
    if (!player || !player->Started() || player->Scrapped() || player->Reached() || game.IsGameOver()) return false;
    const float z = player->Position().z;
    const float v = player->Speed();
    const float top = player->MaxSpeed;
    const float myLength = Length(*player);
    const Power power = PowerOf(*player);
    if (game.Kind().gems) {
        const int lane = GemLane(z);
        return lane == 0 ? holding : lane < 0;
    }
    const LaneView road = Look(game, *player);
    const std::size_t next = FirstAhead(road.own, z);
    const bool police = PoliceClosing(game, *player);
    const bool escapeIsSafe = TimeToMeet(road.oncoming, z, top, myLength) > ESCAPE_TIME;
    if (!holding) {
        if (police && escapeIsSafe) return true;
        if (next >= road.own.size() || !HeldUp(road.own[next], z, top)) return false;
        return PassIsSafe(road, z, v, top, power, myLength, FindSlot(road.own, next, myLength));
    }
    // In the oncoming lane.
    if (TimeToMeet(road.oncoming, z, v, myLength) < ABORT_TIME + LANE_CHANGE_TIME) return false;
    if (!OwnLaneFreeBeside(road.own, z, v, myLength)) return true;
    if (police && escapeIsSafe) return true;
    const std::size_t ahead = FirstAhead(road.own, z);
    if (ahead >= road.own.size() || !HeldUp(road.own[ahead], z, top)) return false;
    return PassIsSafe(road, z, v, top, power, myLength, FindSlot(road.own, ahead, myLength));
}

void BotDriver::Sample(engine::Input& input, float time) {
    if (m_inner) m_inner->Sample(input, time);
    GameManager* manager = GameManager::Instance();
    const RaceView* game = manager ? manager->GetGame() : nullptr;
    const bool want = game && WantsLeftLane(*game, m_holding);
    if (want == m_holding) return;
    m_holding = want;
    if (want) {
        input.Press(engine::PointerHolder::Touch);
    } else {
        input.Release(engine::PointerHolder::Touch);
    }
}
