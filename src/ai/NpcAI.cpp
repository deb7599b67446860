/*
 * Turns the gap and speed difference to the car ahead into motor and brake torque, and makes
 * oncoming cars react to important cars in their way. Update fills a Drive with cruising defaults,
 * KeepDistance overrides it, and Apply sends it to the car last. The too-close latch is the only
 * decision state kept here between frames.
 */
#include "ai/NpcAI.h"

#include <algorithm>

#include "race/RaceView.h"
#include "road/CarNpcSpawner.h"
#include "vehicles/CarNpc.h"

namespace {

constexpr float SPEED = CarNpcSpawner::NPC_SPEED;
constexpr float BAND_WIDTH = 10.1f;
constexpr float BAND_EDGE_OFFSET = 0.1f;  // the bands' brakes grow towards 9.9 and 19.9
constexpr float BAND_BRAKE = 100.0f;
constexpr float FAR_BAND_MARGIN = 2.0f;
constexpr float TOO_CLOSE_MARGIN = 1.0f;

// Grows with the excess speed and without bound towards the band's lower edge.
float BandBrake(float excess, float gap, float lowerEdge) {
    // Callers pass gap >= lowerEdge, so room stays at or above 0.1 / 10.1 and the division below
    // is defined. With gap 15, edge 10 and excess 5, room is about 0.505, r about 9.9 and the
    // brake about 198.
    const float room = (gap - (lowerEdge - BAND_EDGE_OFFSET)) / BAND_WIDTH;
    const float r = excess / room;
    return BAND_BRAKE + r * r;
}

}  // namespace

void NpcAI::Update() {
    if (m_car->IsPullOver()) return;
    const float v = m_car->Speed();
    Drive d{SPEED, BASE_TORQUE + (1.0f - v / SPEED) * EXTRA_TORQUE, 0.0f};
    KeepDistance(d, v);
    // Asked again because KeepDistance may just have started a pull-over.
    if (!m_car->IsPullOver()) WhistleAndFlashLightsAndDodge();
    if (!m_car->IsDodging && m_car->IsOffTrack()) m_car->DriveToCurrentLine();
    Apply(d, v);
}

void NpcAI::KeepDistance(Drive& d, float v) {
    const Car* ahead = m_car->FindForwardCar();
    if (!ahead) return;
    const float fs = ahead->Speed();
    const float gap = ahead->Position().z - m_car->Position().z;
    // The latch is set below a gap of 10 and left only above 25, so the car does not flip between
    // braking and driving around one threshold. While it holds, the other bands are skipped.
    if (m_isTooClose) {
        if (gap > TOO_CLOSE_RELEASE) {
            m_isTooClose = false;
        } else if (v > fs + TOO_CLOSE_MARGIN) {
            d.brake = TOO_CLOSE_BRAKE;
            d.motor = 0.0f;
        }
    } else if (gap < NEAR_GAP) {
        d.target = fs * 0.5f;
        // Behind a stopped car the pull-over takes over and the latch stays unset.
        if (fs < STOPPED_SPEED) {
            m_car->PullOver();
        } else {
            m_isTooClose = true;
            d.motor = 0.0f;
            d.brake = v > fs ? NEAR_BRAKE : 0.0f;
        }
    } else if (gap < MID_GAP) {
        d.target = fs;
        if (v > fs) {
            d.brake = BandBrake(v - fs, gap, NEAR_GAP);
            d.motor = 0.0f;
        }
    } else if (v > fs + FAR_BAND_MARGIN && gap < FAR_GAP) {
        // The brake starts only above an excess of 2, but is computed from the whole excess.
        d.brake = BandBrake(v - fs, gap, MID_GAP);
        d.target = fs;
        d.motor = 0.0f;
    }
}

void NpcAI::Apply(Drive d, float v) {
    d.target = std::min(d.target, SPEED);
    m_car->UpdateBrake(d.brake);
    // Cuts the torque even where no band did, for example when v is above the cruising speed.
    if (v > d.target) d.motor = 0.0f;
    m_car->UpdateMotorTorque(std::max(d.motor, 0.0f));
}

void NpcAI::WhistleAndFlashLightsAndDodge() {
    if (m_car->Direction != DriveDirection::Down) return;
    const Car* p = DiscoverNearestOppositeCar();
    if (!p) return;
    // Positive, since the search accepts only cars with a smaller z.
    const float d = m_car->Position().z - p->Position().z;
    const float x = p->Position().x;
    // The reactions are independent: at d = 15 and x = 0.3 the car dodges and flashes, but does
    // not whistle, as x is not above 0.5.
    if (x > 0.0f && d < DODGE_DISTANCE && !m_car->IsDodging) m_car->DriveDodge();
    if (d < FLASH_DISTANCE) m_car->FlashHeadLights();
    if (d < WHISTLE_DISTANCE && x > WHISTLE_MIN_X) m_car->Whistle();
}

Car* NpcAI::DiscoverNearestOppositeCar() const {
    const RaceView* game = m_car->GetGame();
    if (!game) return nullptr;
    const float z = m_car->Position().z;
    // List order, not distance, decides between several matches.
    for (Car* car : game->GetImportantCars()) {
        const engine::Vec3& p = car->Position();
        if (p.z < z && z - p.z < OPPOSITE_RANGE && p.x < OPPOSITE_MAX_X) return car;
    }
    return nullptr;
}

bool NpcAI::CheckNeedDodge() const {
    if (m_car->Direction != DriveDirection::Down) return false;
    const Car* p = DiscoverNearestOppositeCar();
    return p && m_car->Position().z - p->Position().z < DODGE_DISTANCE && p->Position().x > 0.0f;
}
