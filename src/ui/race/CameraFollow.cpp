#include "ui/race/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "race/RaceView.h"
#include "race/GameManager.h"
#include "vehicles/CarCop.h"
#include "vehicles/CarPlayer.h"

using engine::Vec3;
namespace math = engine::math;

void CameraFollow::OnStart() { StartRoutine(Begin()); }

// Waits for the end of the first frame, when the race has placed its cars.
engine::Routine CameraFollow::Begin() {
    co_await engine::EndOfFrame{};
    GameManager* manager = GameManager::Instance();
    RaceView* game = manager ? manager->GetGame() : nullptr;
    CarPlayer* player = game ? game->Player() : nullptr;
    if (!player) {
        engine::Log::Warning("CameraFollow: no race with a player car; the camera stays where it is");
        co_return;
    }
    target = &player->Object();
    offset = GetTransform().Position() - target->GetTransform().Position();
    defaultRotation = GetTransform().Rotation();
    m_started = true;
    m_game = game;
    m_onRevive = game->OnRevive.Subscribe([this] { Reset(); });
    if (const auto* camera = Object().GetComponent<engine::Camera>()) m_baseFov = camera->fieldOfView;
    m_lastHealth = player->Health();
    m_onDamage = player->OnDamage.Subscribe([this] { StartShake(); });
}

void CameraFollow::OnDestroy() {
    m_onRevive.Disconnect();
    m_onDamage.Disconnect();
}

void CameraFollow::StartShake() {
    const CarPlayer* player = Player();
    if (!player) return;
    const float lost = m_lastHealth - player->Health();
    m_lastHealth = player->Health();
    const float amplitude = math::Clamp(lost / Car::FULL_HEALTH * SHAKE_PER_HEALTH, SHAKE_MIN, SHAKE_MAX);
    if (m_shakeTime < SHAKE_TIME && amplitude < m_shakeAmplitude) return;  // a lighter hit during a shake
    m_shakeAmplitude = amplitude;
    m_shakeTime = 0.0f;
}

// A quick wobble that dies away: fixed frequencies, so a run stays
// reproducible.
Vec3 CameraFollow::ShakeOffset() {
    if (m_shakeAmplitude <= 0.0f) return Vec3(0.0f);
    m_shakeTime += engine::Time::DeltaTime();
    if (m_shakeTime >= SHAKE_TIME) {
        m_shakeAmplitude = 0.0f;
        return Vec3(0.0f);
    }
    const float fade = 1.0f - m_shakeTime / SHAKE_TIME;
    const float a = m_shakeAmplitude * fade * fade;
    return Vec3(std::sin(m_shakeTime * 67.0f), 0.6f * std::sin(m_shakeTime * 89.0f + 1.3f), 0.0f) * a;
}

CarPlayer* CameraFollow::Player() const {
    RaceView* game = m_game.Get();
    return game ? game->Player() : nullptr;
}

void CameraFollow::OnLateUpdate() {
    const RaceView* game = m_game.Get();
    if (!m_started || !target || !game || !game->Player()) return;
    const Vec3 p = target->GetTransform().Position();
    float smoothTime = SmoothTime;
    const Vec3 goal = game->IsGameOver() ? EndGoal(p, smoothTime) : RacingGoal(p);
    engine::Transform& self = GetTransform();
    Vec3 next = math::SmoothDamp(self.Position() - m_shake, goal, velocity, smoothTime, engine::Time::DeltaTime());
    next.x = math::Clamp(next.x, -MAX_X, MAX_X);
    m_shake = ShakeOffset();
    self.SetPosition(next + m_shake);
    const bool chasing = m_chasing && !game->IsGameOver();
    WidenWithSpeed();
    FitLens(p, chasing);
    if (chasing) AimAtCar(p);
}

// The widening follows the speed with a lag, so a brake or a hit does not
// snap the view.
void CameraFollow::WidenWithSpeed() {
    const CarPlayer* player = Player();
    const float speed = player ? player->Speed() : 0.0f;
    const float goal = math::Clamp((speed - WIDEN_FROM) / (WIDEN_FULL - WIDEN_FROM), 0.0f, 1.0f) * WIDEN_MAX;
    m_widen = math::SmoothDamp(m_widen, goal, m_widenVelocity, WIDEN_SMOOTH_TIME, engine::Time::DeltaTime());
}

// Pitches the camera (no yaw, no roll) so the car's middle sits
// CHASE_CAR_HEIGHT up the screen; the first TURN_TIME after the chase began
// it turns there from where it was, with the default easing.
void CameraFollow::AimAtCar(const Vec3& p) {
    const auto* camera = Object().GetComponent<engine::Camera>();
    if (!camera) return;
    engine::Transform& self = GetTransform();
    const Vec3 to = p + Vec3(0.0f, CAR_AIM_HEIGHT, 0.0f) - self.Position();
    const float down = std::atan2(-to.y, std::max(to.z, 0.1f)) * math::RAD2DEG;
    const float halfFov = 0.5f * camera->fieldOfView * math::DEG2RAD;
    const float belowAxis = std::atan((1.0f - 2.0f * CHASE_CAR_HEIGHT) * std::tan(halfFov)) * math::RAD2DEG;
    const engine::Quat aim = math::FromEuler(down - belowAxis, 0.0f, 0.0f);
    m_aimTime += engine::Time::DeltaTime();
    const float t = engine::EaseProgress(engine::DEFAULT_EASE, m_aimTime / TURN_TIME);
    self.SetRotation(t >= 1.0f ? aim : glm::slerp(m_aimFrom, aim, t));
}

void CameraFollow::FitLens(const Vec3& p, bool chasing) {
    auto* camera = Object().GetComponent<engine::Camera>();
    if (!camera || m_baseFov <= 0.0f) return;
    float fov = m_baseFov;
    if (chasing) {
        const float d = glm::distance(GetTransform().Position(), p);
        const float half = std::atan(std::tan(0.5f * m_baseFov * math::DEG2RAD) * CHASE_KEEP_DISTANCE / std::max(d, 1.0f));
        fov = math::Clamp(2.0f * half * math::RAD2DEG, std::min(CHASE_MIN_FOV, m_baseFov), m_baseFov);
    }
    camera->fieldOfView = fov + m_widen;
}

float CameraFollow::FieldOfView() const {
    const auto* camera = Object().GetComponent<engine::Camera>();
    return camera ? camera->fieldOfView : 0.0f;
}

Vec3 CameraFollow::EndGoal(const Vec3& p, float& smoothTime) {
    if (!m_endFlag) StartEndTurn();
    if (Player()->Reached()) {
        smoothTime = REACHED_SMOOTH_TIME;
        return p + ReachedOffset;
    }
    return p + ScrappedOffset;
}

// The finish turn is long and never stopped (a finished race is not
// revived); the wreck turn is stored so that a revive can stop it.
void CameraFollow::StartEndTurn() {
    m_endFlag = true;
    if (Player()->Reached()) {
        engine::Tween::Rotate(GetTransform(), ReachedRotation, REACHED_TURN_TIME);
    } else {
        m_tween = engine::Tween::Rotate(GetTransform(), ScrappedRotation, TURN_TIME);
    }
}

Vec3 CameraFollow::RacingGoal(const Vec3& p) {
    CheckChaseStart();
    return m_chasing ? ChaseGoal(p) : p + offset;
}

// Once per race: the turn to the chase framing when the police car sets off.
void CameraFollow::CheckChaseStart() {
    if (m_chasing || !m_game->Kind().chaseFraming) return;
    const CarCop* cop = m_game->Cop();
    if (!cop || !cop->Chasing()) return;
    m_chasing = true;
    m_aimFrom = GetTransform().Rotation();
    m_aimTime = 0.0f;
}

// The further the player leads the police car, the further back and higher
// the camera sits, up to a lead of 50; with the player 30 or more behind it,
// the plain chase offset.
Vec3 CameraFollow::ChaseGoal(const Vec3& p) const {
    const CarCop* cop = m_game ? m_game->Cop() : nullptr;
    Vec3 goal = p;
    const float lead = cop ? p.z - cop->GetTransform().Position().z + CHASE_LEAD_BASE : 0.0f;
    if (lead > 0.0f) {
        const float g = std::min(lead, CHASE_LEAD_MAX);
        goal.z = p.z - 0.5f * g;
        goal.y = p.y + std::max((g - 10.0f) / CHASE_LEAD_MAX * 10.0f, 0.0f);
    }
    return goal + ChasingOffset;
}

void CameraFollow::Reset() {
    m_endFlag = false;
    m_shake = Vec3(0.0f);
    m_shakeAmplitude = 0.0f;
    if (const CarPlayer* player = Player()) m_lastHealth = player->Health();
    velocity = Vec3(0.0f);
    engine::Transform& self = GetTransform();
    self.SetRotation(defaultRotation);
    if (target) self.SetPosition(target->GetTransform().Position() + offset);
    m_tween.Kill();
    m_tween = engine::Tween();
    // On a chase level the aim turns back to the car from the start rotation.
    m_aimFrom = defaultRotation;
    m_aimTime = 0.0f;
}
