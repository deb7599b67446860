/*
 * Runs the player's car from its start through lane changes, overtakes and crashes to the finish,
 * a wreck or a revive. Lane requests set a target and queue an action that steers to it. Each
 * frame checks for the finish and rights a car that is stuck, overturned or turned back, while the
 * fixed step presses the body and compares its z with a single overtake target. Contacts drive the
 * impact feedback and the health rule, which stops a wrecked car and raises the failure event.
 * m_started gates lane requests and the stuck watch, and m_reached keeps a finished car from
 * failing.
 */
#include "vehicles/CarPlayer.h"

#include <algorithm>
#include <cmath>

#include "ai/PlayerAI.h"
#include "ai/PlayerAdjustAction.h"
#include "ai/PlayerChangeLaneAction.h"
#include "ai/PlayerDrivingAction.h"
#include "ai/PlayerStartOffAction.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "foundation/GameConsts.h"
#include "progression/CarInfo.h"
#include "progression/CarsModel.h"
#include "race/RaceView.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarDamage.h"
#include "vehicles/CarFeedback.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

constexpr float TARGET_RETRY = 1.0f;
constexpr float ENGINE_START_DELAY = 0.1f;
constexpr float BUSY_TIME = 0.1f;
constexpr float BRAKE_SOUND_SPEED = 30.0f;
constexpr float BRAKE_LIGHTS_ON = 10.0f;
constexpr float BRAKE_LIGHTS_OFF = 1.0f;
constexpr float REAR_HIT_FACTOR = 0.3f;

}  // namespace

// ---- set-up ----------------------------------------------------------------

void CarPlayer::SetInfo(CarInfo* info) { Car::SetInfo(info); }

void CarPlayer::OnInit() {
    Object().SetTag(GameConsts::TAG_PLAYER);
    TrySetOvertakeTarget();
    // Without car info, MaxSpeed and MaxMotorTorque keep the values they already have.
    if (const CarInfo* info = GetCarInfo()) {
        MaxSpeed = info->Speed();
        MaxMotorTorque = info->MaxMotorTorque();
    }
    SetAI(std::make_unique<PlayerAI>(this));
    if (auto* damage = GetComponent<CarDamage>()) {
        damage->IsShowContactSparke = true;
        damage->IsShowSmoke = true;
    }
    // The start screen's race drives from the first frame, so it starts in
    // its lane rather than on the verge.
    const RaceView* game = GetGame();
    if (game && game->IsLoginScene) {
        Vec3 at = GetTransform().Position();
        at.x = GameConsts::ROAD_RIGHT_X;
        GetTransform().SetPosition(at);
        // The cached position is written too, because setting the transform directly does not go
        // through it.
        m_position = at;
    }
    DriveStartOff();
}

void CarPlayer::OnStart() {
    InitSkidmarks();
    m_lineX = GameConsts::ROAD_RIGHT_X;
    engine::RigidBody* body = Rigid();
    if (body && GetCarInfo()) {
        // Only the height comes from the car info; x and z of the centre of mass are kept.
        Vec3 com = body->CenterOfMass();
        com.y = GetCarInfo()->CenterOfMassY();
        body->SetCenterOfMass(com);
    }
    if (engine::GameObject* brake = Object().FindDescendant("BrakeSound")) m_brakeSound = brake->GetComponent<engine::AudioSource>();
    if (engine::GameObject* lights = FakeHeadLights()) lights->SetActive(false);
    if (CarFeedback::Sound() && Config() && Config()->EngineSound) {
        CarEngineAudioSource = Config()->EngineSound;
        // Starts silent; UpdateEngineSound sets the volume from torque and speed every frame.
        CarEngineAudioSource->SetVolume(0.0f);
        StartRoutine(PlayEngineAfter(ENGINE_START_DELAY));
    }
    TurnSpecialLightsOn();
    PreloadImpactSounds();
}

engine::Routine CarPlayer::PlayEngineAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Tested again after the wait, since the source may have gone in the meantime.
    if (CarEngineAudioSource) CarEngineAudioSource->Play();
}

void CarPlayer::DriveStartOff() {
    m_started = true;
    AddAction(MakeAction<PlayerStartOffAction>(this));
}

void CarPlayer::HoldStart() {
    // A finished or scrapped car is left as it is. Otherwise, clearing m_started blocks lane
    // requests and the stuck watch until DriveStartOff sets it again.
    if (m_reached || Scrapped()) return;
    m_started = false;
    CancelAllActions();
}

// ---- per frame and per step ------------------------------------------------

void CarPlayer::OnCarUpdate() {
    // Sound is updated before the scrapped test so that a wreck's engine falls silent: OnScrapped
    // zeroes the torque, and this call turns that into zero volume.
    UpdateEngineSound();
    PlayRunningSound();
    if (Scrapped()) return;
    const RaceView* game = GetGame();
    if (!m_reached && game && GetTransform().Position().z > game->EndPositionZ()) {
        // Set before the event, so success is raised once per run; Revive clears it.
        m_reached = true;
        OnSuccess.Raise();
    }
    if (IsUpsideDownAndStopped()) ForceFlip();
    WatchStuck();
}

// A race has no time limit, so a car that a crash left crawling along the
// verge, or pinned where nothing pushes it on, would never finish: after
// STUCK_SECONDS it is put back into its lane, upright and at rest, and drives on.
void CarPlayer::WatchStuck() {
    // Only unbroken stuck time counts: a single frame of normal driving starts the timer again
    // from zero.
    if (!m_started || m_reached || Scrapped() || !LooksStuck()) {
        m_stuckTime = 0.0f;
        return;
    }
    m_stuckTime += engine::Time::DeltaTime();
    if (m_stuckTime >= STUCK_SECONDS) RightIntoLane();
}

bool CarPlayer::LooksStuck() const {
    // Beyond the road edge the car counts as stuck at any speed.
    if (std::abs(Position().x) > ROAD_EDGE_X) return true;
    if (Speed() >= STUCK_SPEED) return false;
    const Car* ahead = FindForwardCar();
    // A slow car close behind another in its lane is held up by traffic, not stuck. With no car
    // ahead, or one farther than HELD_UP_DISTANCE, nothing explains the low speed.
    return !ahead || ahead->Position().z - Position().z > HELD_UP_DISTANCE;
}

bool CarPlayer::LaneTaken(float z) const {
    const auto* cars = Roster();
    if (!cars) return false;
    return std::any_of(cars->begin(), cars->end(), [&](const Car* c) {
        // The room is needed both ahead of and behind z, so the car is not set down on a neighbour
        // or right in front of one.
        return c != this && std::abs(c->Position().x - m_lineX) < SAME_LANE_DISTANCE &&
               std::abs(c->Position().z - z) < RIGHTING_ROOM;
    });
}

void CarPlayer::RightIntoLane() {
    m_stuckTime = 0.0f;
    // The search for a free spot only steps backwards, so righting the car gives away no distance.
    float z = Position().z;
    while (LaneTaken(z)) z -= RIGHTING_STEP;
    GetTransform().SetPositionAndRotation(Vec3(m_lineX, RIGHTING_Y, z), engine::Quat(1, 0, 0, 0));
    m_position = GetTransform().Position();
    if (engine::RigidBody* body = Rigid()) {
        // Without this the speed and spin of the crash would carry on from the new place.
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
    // Actions left from before the crash are dropped first, so normal driving starts from a clean
    // queue.
    CancelAllActions();
    DriveNormal();
    engine::EventLog::Write(engine::EventLine("righted").Float("z", z).Float("x", m_lineX));
}

// Also a car that a crash turned to face back down the road: the autopilot
// and the lane actions steer against the yaw and cannot turn it round, so it
// would crawl backwards for good and the race could never end.
bool CarPlayer::IsUpsideDownAndStopped() const {
    const engine::RigidBody* body = Rigid();
    // A car rolling backwards has a negative z velocity and so passes as stopped here.
    if (!body || body->Velocity().z >= 1.0f) return false;
    if (std::fabs(SignedAngle()) > TURNED_BACK_ANGLE) return true;
    // The angle between the car's up axis and the world's is 0 when upright and 180 on the roof.
    return math::Angle(GetTransform().Up(), Vec3(0, 1, 0)) > FLIP_ANGLE;
}

void CarPlayer::OnFixedUpdate() {
    PressOntoRoad();
    CheckOvertake();
}

void CarPlayer::PressOntoRoad() {
    // The force is zero at rest and doubles when the speed doubles.
    m_pressForce = Vec3(0.0f, Speed() * PRESS_FORCE_PER_SPEED, 0.0f);
    if (engine::RigidBody* body = Rigid()) body->AddForceAtPosition(m_pressForce, GetTransform().Position());
}

void CarPlayer::CheckOvertake() {
    Car* target = m_overtakeTarget.Get();
    if (!target || GetTransform().Position().z <= target->GetTransform().Position().z + OVERTAKE_MARGIN) return;
    // Passing a car that is pulling over raises no event, but the target is still replaced below.
    if (!target->IsPullOver()) OnOvertake.Raise();
    m_overtakeTarget.Reset();
    TrySetOvertakeTarget();
}

void CarPlayer::TrySetOvertakeTarget() {
    m_overtakeTarget = FindRightLineForwardNpcCar();
    // The flag keeps a second retry routine from starting while one is still searching.
    if (!m_overtakeTarget && !m_retryingTarget) StartRoutine(RetryOvertakeTarget());
}

// Tries again every second until a target is found.
engine::Routine CarPlayer::RetryOvertakeTarget() {
    m_retryingTarget = true;
    while (!m_overtakeTarget) {
        co_await engine::WaitForSeconds{TARGET_RETRY};
        m_overtakeTarget = FindRightLineForwardNpcCar();
    }
    m_retryingTarget = false;
}

// Traffic cars are the ones tagged as such; pulling-over cars count.
Car* CarPlayer::FindRightLineForwardNpcCar() const {
    const auto* cars = Roster();
    // A negative index means the car has no place in the roster to search from. The search takes
    // the first match after its own index, so the roster's order decides which car counts as next.
    if (!cars || ZIndex < 0) return nullptr;
    for (std::size_t i = static_cast<std::size_t>(ZIndex) + 1; i < cars->size(); ++i) {
        Car* c = (*cars)[i];
        if (c->DrivingLine == DrivingLineType::Right && c->Object().CompareTag(GameConsts::TAG_NPC)) return c;
    }
    return nullptr;
}

Car* CarPlayer::FindForwardCar() const {
    const auto* cars = Roster();
    if (!cars || ZIndex < 0) return nullptr;
    for (std::size_t i = static_cast<std::size_t>(ZIndex) + 1; i < cars->size(); ++i) {
        Car* c = (*cars)[i];
        // The lane label alone is not enough: after Revive it says Left while m_lineX is the right
        // lane. The x test keeps only cars that stand on the line being driven. Cars pulling over
        // are skipped, unlike in the overtake search.
        if (c != this && c->DrivingLine == DrivingLine && std::abs(c->Position().x - m_lineX) < SAME_LANE_DISTANCE &&
            !c->IsPullOver()) {
            return c;
        }
    }
    return nullptr;
}

// ---- lanes and actions -----------------------------------------------------

void CarPlayer::DriveNormal() {
    IsDodging = false;
    AddAction(MakeAction<PlayerDrivingAction>(this));
}

void CarPlayer::DriveToCurrentLine() { AddAction(MakeAction<PlayerChangeLaneAction>(this)); }

void CarPlayer::DriveAlign() { AddAction(MakeAction<PlayerAdjustAction>(this)); }

void CarPlayer::DriveToLeft() {
    // Requests made before the start, or after HoldStart, are dropped and not remembered.
    if (!m_started) return;
    SetLaneTarget(DrivingLineType::Left);
    DriveToCurrentLine();
    TurnSpecialSoundOn();
}

void CarPlayer::DriveToRight() {
    if (!m_started) return;
    StartRoutine(DriveToRightProcess());
    SetLaneTarget(DrivingLineType::Right);
    DriveToCurrentLine();
    TurnSpecialSoundOff();
}

// Busy for 0.1 s after the return; in danger for 0.2 s when an oncoming car
// is close ahead. Every call starts its own; earlier ones keep running.
engine::Routine CarPlayer::DriveToRightProcess() {
    m_isBusy = true;
    if (const Car* down = FindNearstDownCar()) {
        // The flag is only ever raised here; the end of the routine lowers it, 0.2 s after the
        // call.
        if (down->GetTransform().Position().z - GetTransform().Position().z < DANGER_DISTANCE) m_isInDanger = true;
    }
    co_await engine::WaitForSeconds{BUSY_TIME};
    m_isBusy = false;
    co_await engine::WaitForSeconds{BUSY_TIME};
    m_isInDanger = false;
}

// Measured at the front wheels, whatever the direction.
bool CarPlayer::IsOffTrack() const { return std::abs(HeadX() - m_lineX) > OFF_TRACK_DISTANCE; }

int CarPlayer::DrivingOnTrack() const {
    const float d = HeadX() - m_lineX;
    return d > OFF_TRACK_DISTANCE ? 1 : (d < -OFF_TRACK_DISTANCE ? -1 : 0);
}

// ---- wheels and sound ------------------------------------------------------

void CarPlayer::UpdatePlayerMotorTorque(float motorTorque, float realMotorTorque) {
    // Kept for the engine sound; the wheels get motorTorque, which may differ.
    m_realMotorTorque = realMotorTorque;
    UpdateMotorTorque(motorTorque);
}

void CarPlayer::UpdateBrake(float brakeTorque) {
    // Compares with the torque still in force, so it must come before the base call stores the new
    // one. The sound plays only when braking gets harder, not while it is held or eased.
    if (brakeTorque > BrakeTorque() && Speed() > BRAKE_SOUND_SPEED) PlayBrakeSound();
    if (engine::GameObject* lights = BrakeLights()) {
        // Between the two thresholds the lights keep their state.
        if (brakeTorque > BRAKE_LIGHTS_ON) lights->SetActive(true);
        if (brakeTorque < BRAKE_LIGHTS_OFF) lights->SetActive(false);
    }
    Car::UpdateBrake(brakeTorque);
}

void CarPlayer::UpdateEngineSound() {
    engine::AudioSource* engineSound = CarEngineAudioSource.Get();
    if (!CarFeedback::Sound() || !engineSound) return;
    // The two shares are multiplied, so full torque at a standstill is as quiet as coasting. Half
    // of each gives level 0.25, volume 0.2 and pitch 0.875.
    const float level = math::Clamp01(math::Remap(m_realMotorTorque, 1.0f, MaxMotorTorque, 0.0f, 1.0f) *
                                      math::Remap(Speed(), 0.0f, MaxSpeed, 0.0f, 1.0f));
    engineSound->SetVolume(level * 0.8f);
    engineSound->SetPitch(math::Remap(level, 0.0f, 1.0f, 0.8f, 1.1f));
}

std::string CarPlayer::ImpactSoundName(int number) { return "impact" + std::to_string(number); }

void CarPlayer::PlayImpactSound() {
    // The upper bound of the integer range is exclusive, so 1 is added to let the last sound be
    // drawn.
    CarFeedback::PlayAudio(ImpactSoundName(engine::Random::Range(FIRST_IMPACT_SOUND, LAST_IMPACT_SOUND + 1)));
}

// The impact sounds are loaded as the race is set up, not at the first crash.
void CarPlayer::PreloadImpactSounds() {
    for (int n = FIRST_IMPACT_SOUND; n <= LAST_IMPACT_SOUND; ++n) CarFeedback::PreloadAudio(ImpactSoundName(n));
}

void CarPlayer::PlayBrakeSound() {
    if (m_brakeSound && !m_brakeSound->IsPlaying() && CarFeedback::Sound()) m_brakeSound->Play();
}

// ---- contacts and damage ---------------------------------------------------

bool CarPlayer::IsRacingCar(const engine::GameObject& other) {
    return other.CompareTag(GameConsts::TAG_NPC) || other.CompareTag(GameConsts::TAG_COP);
}

void CarPlayer::OnContactBegin(const engine::Contact& contact) {
    if (!contact.other || !contact.otherBody || !IsRacingCar(*contact.other)) return;
    PlayImpactSound();
    CarFeedback::Vibrate();
    Car* other = contact.other->GetComponent<Car>();
    // Sound and vibration above answer each new contact, but a car already in the list gets no
    // further. The oncoming-car event is thus raised once until that contact ends.
    if (!other || std::find(m_contactCars.begin(), m_contactCars.end(), other) != m_contactCars.end()) return;
    m_contactCars.emplace_back(other);
    if (other->Direction == DriveDirection::Down) OnImpactOppositeCar.Raise();
}

void CarPlayer::OnContactEnd(const engine::Contact& contact) {
    if (!contact.other || !contact.otherBody || !IsRacingCar(*contact.other)) return;
    const Car* other = contact.other->GetComponent<Car>();
    // References to cars that no longer exist are removed in the same pass.
    std::erase_if(m_contactCars, [other](const engine::Ref<Car>& c) { return !c || c.Get() == other; });
}

float CarPlayer::ArmorRatio() const {
    const float highest = CarsModel::Instance().HighestArmor();
    // The test on the highest armour prevents a division by zero; a car without info counts as
    // unarmoured.
    return GetCarInfo() && highest > 0.0f ? GetCarInfo()->Armor() / highest : 0.0f;
}

void CarPlayer::TakeDamageByHit(const engine::Contact& collision, const std::vector<CarTrigger*>& carTriggers) {
    (void)carTriggers;
    if (!collision.other || collision.points.empty()) return;
    if (collision.other->CompareTag(GameConsts::TAG_MOVABLE_PROP) || collision.other->CompareTag(GameConsts::TAG_GROUND)) return;
    const engine::ContactPoint& first = collision.points.front();
    // Side-on hits count little.
    const float sideways = std::abs(glm::dot(first.normal, GetTransform().Right()));
    // A normal along the car's right axis gives 0 and one along its length gives the full speed.
    // At 40 with a sideways share of 0.5, the impact is 20.
    const float impact = std::abs(glm::length(collision.relativeVelocity) * (1.0f - sideways));
    const float a = ArmorRatio();
    // Armour raises the threshold by its square: 5 with none, 7.5 at half the highest and 15 at
    // the highest.
    if (impact <= 5.0f + a * a * 10.0f) return;
    const Vec3 local = GetTransform().InverseTransformPoint(first.point);
    if (Undying) return;
    // An impact of 30 at half the highest armour costs 0.5 * 0.75 = 0.375 of full health; from
    // behind it costs 0.1125.
    float damage = impact / 60.0f * FULL_HEALTH * (1.0f - 0.5f * a);
    if (local.z < 0.0f) damage *= REAR_HIT_FACTOR;  // hit from behind
    if (TakeDamage(damage) && Scrapped()) OnScrapped();
}

void CarPlayer::OnScrapped() {
    // A wreck after the finish line does not turn a success into a failure.
    if (m_reached) return;
    m_realMotorTorque = 0.0f;
    UpdateMotorTorque(0.0f);
    // Goes through this class's own UpdateBrake, so the brake lights and sound respond as well.
    UpdateBrake(SCRAPPED_BRAKE);
    CancelAllActions();
    // Raised last, when the motor is off, the brake is on and the queue is empty.
    OnFailed.Raise();
}

// ---- revive and flip -------------------------------------------------------

// Back at `pt`, upright, steering to the own lane's x while counting as in
// the oncoming lane until the next press or release.
void CarPlayer::Revive(const Vec3& pt) {
    // Clearing this and m_scrapped lets the finish and failure events be raised again in the new
    // run.
    m_reached = false;
    m_health = FULL_HEALTH;
    m_scrapped = false;
    GetTransform().SetPositionAndRotation(pt, engine::Quat(1, 0, 0, 0));
    // Listeners see full health and the new position, but an action they queue here is cancelled
    // by the next step.
    OnRevive.Raise();
    CancelAllActions();
    m_lineX = GameConsts::ROAD_RIGHT_X;
    DrivingLine = DrivingLineType::Left;
    DriveStartOff();
}

// The identity rotation sets the car upright and facing up the road. Position and velocity stay as
// they are, unlike in RightIntoLane.
void CarPlayer::ForceFlip() { GetTransform().SetRotation(engine::Quat(1, 0, 0, 0)); }
