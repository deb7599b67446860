/*
 * Gives race cars their shared operations: lane targets, wheel control, searches among the other
 * cars, health, removal, lights and sounds. AI and actions call in from above; the results go out
 * to the wheel colliders, the race and the sound sources. OnCreate caches the parts, and Init then
 * supplies the race and the action queue. Until Init has run, roster searches return null and
 * action calls do nothing. The searches rely on ZIndex being the car's place in the race's list,
 * and positions come from m_position, refreshed at the start of each physics step.
 */
#include "vehicles/Car.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "foundation/GameConsts.h"
#include "race/RaceView.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarFeedback.h"
#include "vehicles/WheelSkidmarks.h"
#include "vehicles/WheelVisual.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float RUNNING_HIGH_SPEED = 60.0f;
constexpr float RUNNING_LOW_SPEED = 30.0f;
// At or below this speed no running sound is chosen.
constexpr float RUNNING_IDLE_SPEED = 1.0f;

float LaneX(DrivingLineType line) {
    return line == DrivingLineType::Left ? GameConsts::ROAD_LEFT_X : GameConsts::ROAD_RIGHT_X;
}

}  // namespace

Car::Car() = default;
Car::~Car() = default;

// ---- lifecycle -------------------------------------------------------------

void Car::OnCreate() {
    m_health = FULL_HEALTH;
    m_config = GetComponent<CarConfig>();
    GameObject& self = Object();
    if (auto* shadow = self.GetComponentInChildren<engine::BlobShadow>(true)) m_shadow = &shadow->Object();
    m_triggers = self.FindChild("Triggers");
    m_brakeLights = self.FindDescendant("BrakeLightsFake");
    if (m_brakeLights) m_brakeLights->SetActive(false);
    m_fakeHeadLights = self.FindDescendant("HeadLightsFake");
    const std::vector<WheelVisual*> wheels = self.GetComponentsInChildren<WheelVisual>(true);
    m_wheelVisuals.reserve(wheels.size());
    for (WheelVisual* w : wheels) m_wheelVisuals.emplace_back(w);
    // Has to come last: it switches the shadow, triggers and wheel visuals cached above.
    SetDetailLevel(0);
}

// The order matters for subclasses: OnInit runs last, so it finds the race, the action queue, the
// facing and the lane already set and may change them. A Down car is turned 180 degrees and gets
// the left lane; an Up car keeps its rotation and gets the right one.
void Car::Init(RaceView* game, const Vec3& position, DriveDirection dir) {
    Direction = dir;
    m_game = game;
    m_actionMgr = std::make_unique<ActionMgr>();
    GetTransform().SetPosition(position);
    // Position() returns this cached value, which would otherwise stay stale until the first
    // physics step.
    m_position = position;
    if (dir == DriveDirection::Down) GetTransform().SetRotation(engine::math::AngleAxis(180.0f, Vec3(0, 1, 0)));
    SetLaneTarget(dir == DriveDirection::Down ? DrivingLineType::Left : DrivingLineType::Right);
    OnInit();
}

void Car::OnPhysicsStep() {
    // Read before the queue runs, so that the actions and OnFixedUpdate work from the same
    // position during this step.
    m_position = GetTransform().Position();
    if (m_actionMgr) m_actionMgr->Update();
    OnFixedUpdate();
}

void Car::OnUpdate() {
    if (m_ai) m_ai->Update();
    OnCarUpdate();
}

// After the reset, the action methods see a null queue and do nothing, so late calls from other
// objects cannot reach a disposed one.
void Car::OnDestroy() {
    if (m_actionMgr) {
        m_actionMgr->Dispose();
        m_actionMgr.reset();
    }
    if (RaceView* game = m_game.Get()) game->OnCarDestroyed(this);
}

void Car::TakeDamageByHit(const engine::Contact& collision, const std::vector<CarTrigger*>& carTriggers) {
    (void)collision;
    (void)carTriggers;
}

// ---- lanes -----------------------------------------------------------------

void Car::SetLaneTarget(DrivingLineType line) {
    DrivingLine = line;
    m_lineX = LaneX(line);
}

void Car::DriveToLine(DrivingLineType line) {
    if (line == DrivingLineType::Left) {
        DriveToLeft();
    } else {
        DriveToRight();
    }
}

// The target is set first because DriveToCurrentLine takes no lane argument. In the base that call
// is empty; a subclass such as CarCop queues its lane change there.
void Car::DriveToLeft() {
    SetLaneTarget(DrivingLineType::Left);
    DriveToCurrentLine();
}

void Car::DriveToRight() {
    SetLaneTarget(DrivingLineType::Right);
    DriveToCurrentLine();
}

// World x of the front marker, which differs from the car's own x while the car is turned. Without
// a config or marker the car's own x is used.
float Car::HeadX() const {
    if (m_config && m_config->FrontWheelPos) return m_config->FrontWheelPos->GetTransform().Position().x;
    return GetTransform().Position().x;
}

float Car::SignedAngle() const {
    const float yaw = engine::math::Yaw(GetTransform().Rotation());
    // A yaw of 350 becomes -10, while exactly 180 stays 180.
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

bool Car::IsOffTrack() const { return std::abs(m_position.x - m_lineX) > OFF_TRACK_DISTANCE; }

// Tells which side of the lane centre the car is on, seen from its own driving direction; 0 means
// within 0.5. With LineX 2 and x 2.7, an Up car gets 1 and a Down car gets -1.
int Car::DrivingOnTrack() const {
    const float d = m_position.x - m_lineX;
    const int side = d > OFF_TRACK_DISTANCE ? 1 : (d < -OFF_TRACK_DISTANCE ? -1 : 0);
    return Direction == DriveDirection::Up ? side : -side;
}

// Picks a lane from the z gaps dL and dR to the first car ahead in each lane, which may drive in
// either direction. A missing car leaves its gap at 0, so the null tests must come before that gap
// is used. The two halves have different thresholds, depending on the lane the car is in now.
DrivingLineType Car::FindOptimalLine() const {
    using enum DrivingLineType;
    const Car* l = FindForwardCarByLine(Left);
    const Car* r = FindForwardCarByLine(Right);
    const float z = m_position.z;
    const float v = Speed();
    const float dL = l ? l->Position().z - z : 0.0f;
    const float dR = r ? r->Position().z - z : 0.0f;
    if (DrivingLine == Left) {
        if (!l || dL > 200.0f) return Left;
        // The smallest accepted gap in the left lane grows with speed: at 35 it is 10, at 15 it is
        // 8.
        if (dL < (v - 15.0f) / 10.0f + 8.0f) return Right;
        if (!r) return Right;
        const float g = dL - dR;
        if (g < 8.0f || (dL < 50.0f && dR < 4.0f)) return Right;
        const float w = std::max(2.0f * r->Speed(), v);
        // Weighs the room beyond the right car against the time to close on it at speed w. With v
        // 30, dL 60, dR 10 and the right car at 20, w is 40: 50 / 30 = 1.67 beats 10 / 20 + 0.05 =
        // 0.55, so the car stays left. With dR 30, 1 loses to 1.55 and it goes right.
        return g / 30.0f > dR / (w - r->Speed()) + 0.05f ? Left : Right;
    }
    if (!r || dR > 100.0f) return Right;
    if (!l) return Left;
    if (dL < 40.0f) return Right;
    const float g = dL - dR;
    if (g < 30.0f) return Right;
    const float w = std::max(25.0f, v);
    // With v 30, dL 80 and the right car at 20, w is 30. At dR 15, 65 / 30 = 2.17 beats 1.55 and
    // the car moves left; at dR 20, 2 loses to 2.05 and it stays right.
    return g / 30.0f > dR / (w - r->Speed()) + 0.05f ? Left : Right;
}

// ---- wheels ----------------------------------------------------------------

void Car::UpdateSteer(float steer) {
    // Stored even without a config, so Steer() reports the last angle asked for rather than what
    // the wheels took.
    m_steer = steer;
    if (!m_config) return;
    for (AxleInfo& axle : m_config->axleInfos) {
        if (!axle.steering) continue;
        if (axle.leftCollider) axle.leftCollider->SetSteerAngle(steer);
        if (axle.rightCollider) axle.rightCollider->SetSteerAngle(steer);
    }
}

// The torque is not shared out: each wheel on a motor axle gets the full value, so 100 on one axle
// means 100 left and 100 right.
void Car::UpdateMotorTorque(float motorTorque) {
    m_motorTorque = motorTorque;
    if (!m_config) return;
    for (AxleInfo& axle : m_config->axleInfos) {
        if (!axle.motor) continue;
        if (axle.leftCollider) axle.leftCollider->SetMotorTorque(motorTorque);
        if (axle.rightCollider) axle.rightCollider->SetMotorTorque(motorTorque);
    }
}

void Car::UpdateBrake(float brakeTorque) {
    m_brakeTorque = brakeTorque;
    if (!m_config) return;
    for (AxleInfo& axle : m_config->axleInfos) {
        if (!axle.motor) continue;  // non-driven axles are never braked
        if (axle.leftCollider) axle.leftCollider->SetBrakeTorque(brakeTorque);
        if (axle.rightCollider) axle.rightCollider->SetBrakeTorque(brakeTorque);
    }
}

// Deliberately writes both results to the left wheel: the right wheel keeps
// its authored curve. The traffic car's start values rely on this (they take
// the grip away from the left wheels only).
void Car::UpdateForwardFriction(float stiffness) {
    if (!m_config) return;
    for (AxleInfo& axle : m_config->axleInfos) {
        if (!axle.leftCollider || !axle.rightCollider) continue;
        engine::FrictionCurve left = axle.leftCollider->ForwardFriction();
        left.stiffness = stiffness;
        axle.leftCollider->SetForwardFriction(left);
        engine::FrictionCurve right = axle.rightCollider->ForwardFriction();
        right.stiffness = stiffness;
        axle.leftCollider->SetForwardFriction(right);
    }
}

// Deliberately left-wheel only, as UpdateForwardFriction.
void Car::UpdateSidewaysFriction(float stiffness) {
    if (!m_config) return;
    for (AxleInfo& axle : m_config->axleInfos) {
        if (!axle.leftCollider || !axle.rightCollider) continue;
        engine::FrictionCurve left = axle.leftCollider->SidewaysFriction();
        left.stiffness = stiffness;
        axle.leftCollider->SetSidewaysFriction(left);
        engine::FrictionCurve right = axle.rightCollider->SidewaysFriction();
        right.stiffness = stiffness;
        axle.leftCollider->SetSidewaysFriction(right);
    }
}

engine::RigidBody* Car::Rigid() const { return m_config ? m_config->rigid.Get() : nullptr; }

// Only the z part counts and its sign is dropped, so cars in both directions report positive
// speeds and sideways sliding adds nothing. Without a body the speed is 0.
float Car::Speed() const {
    const engine::RigidBody* body = Rigid();
    return body ? std::abs(body->Velocity().z) : 0.0f;
}

// ---- other cars ------------------------------------------------------------

RaceView* Car::GetGame() const { return m_game.Get(); }

// Points at the race's own list, not a copy; null when there is no race. Callers must test it.
const std::vector<Car*>* Car::Roster() const {
    const RaceView* game = m_game.Get();
    return game ? &game->AllCars() : nullptr;
}

Car* Car::FindForwardCarByLine(DrivingLineType line) const {
    const auto* cars = Roster();
    // A negative ZIndex means no place in the list. Without this test, -1 would wrap round and
    // start the scan at index 0.
    if (!cars || ZIndex < 0) return nullptr;
    for (std::size_t i = static_cast<std::size_t>(ZIndex) + 1; i < cars->size(); ++i) {
        Car* c = (*cars)[i];
        if (c != this && c->DrivingLine == line && !c->IsPullOver()) return c;
    }
    return nullptr;
}

// The next Down car at a higher index, whatever its lane; cars pulling over are skipped.
Car* Car::FindNearstDownCar() const {
    const auto* cars = Roster();
    if (!cars || ZIndex < 0) return nullptr;
    for (std::size_t i = static_cast<std::size_t>(ZIndex) + 1; i < cars->size(); ++i) {
        Car* c = (*cars)[i];
        if (c != this && c->Direction == DriveDirection::Down && !c->IsPullOver()) return c;
    }
    return nullptr;
}

Car* Car::FindForwardUpCar() const {
    const auto* cars = Roster();
    if (!cars || ZIndex < 0 || Direction != DriveDirection::Up) return nullptr;
    for (std::size_t i = static_cast<std::size_t>(ZIndex) + 1; i < cars->size(); ++i) {
        Car* c = (*cars)[i];
        // Goes by actual place, not by DrivingLine or Direction: with the right lane at x 2, a car
        // strictly between 0.5 and 3.5 matches, even in the middle of a lane change.
        if (c != this && !c->IsPullOver() && std::abs(c->Position().x - GameConsts::ROAD_RIGHT_X) < SAME_LANE_DISTANCE) {
            return c;
        }
    }
    return nullptr;
}

// Up cars look up the list, Down cars down it; pulling-over cars count.
Car* Car::FindForwardCar() const {
    const auto* cars = Roster();
    if (!cars || ZIndex < 0) return nullptr;
    const auto matches = [this](const Car* c) {
        // Both the lane target and the real x must agree, so a car that has only just chosen this
        // lane from the other side does not count yet.
        return c != this && c->DrivingLine == DrivingLine && std::abs(c->Position().x - m_position.x) < SAME_LANE_DISTANCE;
    };
    if (Direction == DriveDirection::Up) {
        for (std::size_t i = static_cast<std::size_t>(ZIndex) + 1; i < cars->size(); ++i) {
            if (matches((*cars)[i])) return (*cars)[i];
        }
        return nullptr;
    }
    // A signed index lets the loop end below 0; for ZIndex 0 it never runs.
    for (int i = ZIndex - 1; i >= 0; --i) {
        if (matches((*cars)[static_cast<std::size_t>(i)])) return (*cars)[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

// ---- health and removal ----------------------------------------------------

bool Car::TakeDamage(float value) {
    if (value <= 0.0f || m_scrapped) return false;
    m_health -= value;  // not clamped: it may go below 0
    // Set before the event, so listeners already see Scrapped() for the final hit.
    if (m_health <= 0.0f) m_scrapped = true;
    OnDamage.Raise();
    return true;
}

// True only for the first call, which lets a caller or override do one-time work on it.
bool Car::PullOver() {
    if (m_isPullOver) return false;
    m_isPullOver = true;
    return true;
}

void Car::Destroy() {
    if (m_destroyed) return;
    // Set before the race is called, so a nested Destroy returns at once.
    m_destroyed = true;
    if (RaceView* game = m_game.Get()) {
        game->DestroyNpcCar(this);
    } else {
        GameObject::Destroy(&Object());
    }
}

// ---- actions ---------------------------------------------------------------

ActionPtr Car::CurrentAction() const { return m_actionMgr ? m_actionMgr->Current() : nullptr; }

void Car::AddAction(ActionPtr act, bool immediately) {
    if (m_actionMgr) m_actionMgr->AddAction(std::move(act), immediately);
}

void Car::CancelActionByType(const std::string& type) {
    if (m_actionMgr) m_actionMgr->CancelActionByType(type);
}

void Car::CancelAllActions() {
    if (m_actionMgr) m_actionMgr->CleanActions();
}

ActionPtr Car::GetActionByType(const std::string& type) const {
    return m_actionMgr ? m_actionMgr->GetFirstActionByType(type) : nullptr;
}

// ---- lights, sounds, detail ------------------------------------------------

void Car::SetDetailLevel(int level) {
    if (level < 0 || level > 2) return;
    if (m_shadow) m_shadow->SetActive(level <= 1);
    if (m_triggers) m_triggers->SetActive(level == 0);
    // Far cars are specks in the fog: their drawn wheels stay where they are.
    for (auto& w : m_wheelVisuals) {
        if (w) w->SetEnabled(level <= 1);
    }
}

void Car::FlashHeadLights() {
    // A call during a running flash is ignored, since two routines would share one step counter.
    if (m_flashing) return;
    m_flashing = true;
    m_flashingCount = 0;
    StartRoutine(FlashRoutine());
}

// Off, on, off ... eight steps 0.2 s apart, ending with the lights on.
engine::Routine Car::FlashRoutine() {
    while (m_flashingCount < FLASH_STEPS) {
        // Even steps switch off and odd steps on: step 0 is off and step 7, the last, is on.
        if (m_fakeHeadLights) m_fakeHeadLights->SetActive(m_flashingCount % 2 == 1);
        ++m_flashingCount;
        co_await engine::WaitForSeconds{FLASH_INTERVAL};
    }
    m_flashing = false;
}

void Car::TurnSpecialLightsOn() {
    if (m_config && m_config->SpecialLights) m_config->SpecialLights->SetActive(true);
}

void Car::TurnSpecialLightsOff() {
    if (m_config && m_config->SpecialLights) m_config->SpecialLights->SetActive(false);
}

void Car::TurnSpecialSoundOn() {
    engine::AudioSource* sound = m_config ? m_config->SpecialSound.Get() : nullptr;
    // The IsPlaying test keeps repeated calls from restarting the sound.
    if (sound && CarFeedback::Sound() && !sound->IsPlaying()) sound->Play();
}

void Car::TurnSpecialSoundOff() {
    engine::AudioSource* sound = m_config ? m_config->SpecialSound.Get() : nullptr;
    // Stopping does not ask for the sound setting, so a playing sound can be ended after sound was
    // switched off.
    if (sound && sound->IsPlaying()) sound->Stop();
}

// Chooses by speed and swaps the source only when the choice changes: 45 gives the low sound,
// exactly 60 still low, and 0.5 gives none, which stops the current one.
void Car::PlayRunningSound() {
    if (!CarFeedback::Sound() || !m_config) return;
    const float v = Speed();
    engine::AudioSource* choice = nullptr;
    if (v > RUNNING_HIGH_SPEED) {
        choice = m_config->RunningSoundHigh.Get();
    } else if (v > RUNNING_LOW_SPEED) {
        choice = m_config->RunningSoundLow.Get();
    } else if (v > RUNNING_IDLE_SPEED) {
        choice = m_config->RunningSoundIdle.Get();
    }
    if (choice != m_runningSound.Get()) {
        if (m_runningSound) m_runningSound->Stop();
        m_runningSound = choice;
    }
    if (choice && !choice->IsPlaying()) choice->Play();
}

void Car::StopRunningSound() {
    if (m_runningSound) m_runningSound->Stop();
    // Forgetting the source makes the next PlayRunningSound choose afresh.
    m_runningSound.Reset();
}

// Gives each existing wheel its own sampler, driven or not. The marks come from the race, so Init
// must have run before.
void Car::InitSkidmarks() {
    if (!m_config) return;
    RaceView* game = m_game.Get();
    engine::SkidMarks* marks = game ? game->gameSetting.SkidmarksController.Get() : nullptr;
    for (AxleInfo& axle : m_config->axleInfos) {
        for (engine::WheelCollider* wheel : {axle.leftCollider.Get(), axle.rightCollider.Get()}) {
            if (!wheel) continue;
            auto* sampler = wheel->Object().AddComponent<WheelSkidmarks>();
            sampler->Bind(wheel, Rigid(), marks);
        }
    }
}
