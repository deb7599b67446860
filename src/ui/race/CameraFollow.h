#pragma once
// The race camera: keeps the player's car in view.
//
// It follows at the offset the scene placed it at; once the police car of a
// chase level starts chasing it turns to a lower, forward-looking framing
// that pulls back and rises the further the player leads the police car; at
// the end of the race it glides to a side view of the finished car or a high
// view of the wreck. A revive snaps it back to car + offset at once.
//
// Lifecycle:
//   OnStart       starts a routine that, at the end of the first frame,
//                 takes the race's player car as target and measures the
//                 offset and rotation; nothing moves before that.
//   OnLateUpdate  each frame after the cars and tweens ran: pick the goal,
//                 smooth-damp the position towards it, clamp x to +-MAX_X;
//                 then the lens (narrowed by the chase pull-back, widened
//                 by speed) and, while chasing, the aim at the car.
//   OnDestroy     drops the revive subscription.
//
// Only the position is smoothed; rotations change through tweens (the
// shortest way, default easing) and Reset, but for the chase framing, which
// turns to its aim over TURN_TIME and then keeps aiming at the car. A hit
// that damages the player car shakes the camera briefly, harder for a harder
// hit; the shake rides on top of the smoothed position and never feeds back
// into it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "vehicles/CarEvent.h"

class CarCop;
class CarPlayer;
class RaceView;

class CameraFollow : public engine::Component {
public:
    static constexpr float REACHED_TURN_TIME = 5.6f;  // seconds
    static constexpr float REACHED_SMOOTH_TIME = 1.3f;
    static constexpr float TURN_TIME = 0.6f;          // the wreck and chase turns
    static constexpr float CHASE_LEAD_BASE = 30.0f;   // added to the player's lead on the police car
    static constexpr float CHASE_LEAD_MAX = 80.0f;
    static constexpr float MAX_X = 20.0f;
    // While the chase framing pulls back, the lens narrows so the player car
    // keeps the size it would have CHASE_KEEP_DISTANCE away, and the camera
    // pitches so the car sits CHASE_CAR_HEIGHT up the screen (a fixed pitch
    // with a narrowed lens would push the car up under the HUD), which leaves
    // the lower part of the screen for the police car behind it.
    static constexpr float CHASE_KEEP_DISTANCE = 22.0f;
    static constexpr float CHASE_MIN_FOV = 30.0f;    // degrees, vertical
    static constexpr float CHASE_CAR_HEIGHT = 0.42f; // of the screen's height, from the bottom
    static constexpr float CAR_AIM_HEIGHT = 0.6f;    // metres above the car's origin: its body's middle
    // Speed you can feel: above WIDEN_FROM the view widens, by WIDEN_MAX at WIDEN_FULL and faster.
    static constexpr float WIDEN_FROM = 22.0f;       // metres per second
    static constexpr float WIDEN_FULL = 45.0f;
    static constexpr float WIDEN_MAX = 7.0f;         // degrees of vertical field of view
    static constexpr float WIDEN_SMOOTH_TIME = 0.5f; // seconds
    static constexpr float SHAKE_TIME = 0.4f;        // seconds a shake lasts
    static constexpr float SHAKE_PER_HEALTH = 1.5f;  // metres of shake for a hit of the full health
    static constexpr float SHAKE_MIN = 0.08f;        // metres, the lightest hit that damages
    static constexpr float SHAKE_MAX = 0.6f;

    engine::Ref<engine::GameObject> target;  // the followed car
    engine::Vec3 offset{0.0f};                // camera minus target position, at start
    engine::Quat defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float SmoothTime = 0.2f;                  // seconds, racing and the wreck view
    engine::Vec3 velocity{0.0f};              // the position smoothing's state
    engine::Vec3 ReachedOffset{5.6f, 6.5f, -7.6f};
    engine::Vec3 ReachedRotation{34.0f, -35.0f, 0.0f};  // Euler degrees
    engine::Vec3 ScrappedOffset{0.0f, 12.0f, -6.0f};
    engine::Vec3 ScrappedRotation{61.0f, 4.0f, 0.0f};
    engine::Vec3 ChasingOffset{0.0f, 6.0f, -7.0f};

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    // Back to the normal framing at once: car + offset, the start rotation,
    // no smoothing velocity, the stored turn stopped. The chase framing, once
    // on, stays on.
    void Reset();

    bool Started() const { return m_started; }
    bool ChaseFraming() const { return m_chasing; }
    bool EndFlag() const { return m_endFlag; }
    // The vertical field of view now (degrees); narrower while the chase
    // framing is pulled back, a little wider at speed.
    float FieldOfView() const;
    // Degrees the view is widened by the player car's speed now.
    float SpeedWidening() const { return m_widen; }
    // The shake added to the smoothed position this frame.
    const engine::Vec3& Shake() const { return m_shake; }

private:
    engine::Routine Begin();
    engine::Vec3 EndGoal(const engine::Vec3& p, float& smoothTime);
    engine::Vec3 RacingGoal(const engine::Vec3& p);
    engine::Vec3 ChaseGoal(const engine::Vec3& p) const;
    void StartEndTurn();
    void CheckChaseStart();
    CarPlayer* Player() const;
    void StartShake();
    void FitLens(const engine::Vec3& p, bool chasing);
    void WidenWithSpeed();
    void AimAtCar(const engine::Vec3& p);
    engine::Vec3 ShakeOffset();

    bool m_endFlag = false;
    engine::Tween m_tween;  // the last stored turn
    engine::Ref<RaceView> m_game;
    bool m_chasing = false;
    bool m_started = false;
    CarEvent::Connection m_onRevive;
    CarEvent::Connection m_onDamage;
    float m_lastHealth = 0.0f;
    float m_baseFov = 0.0f;  // the camera's field of view at start; 0 before
    float m_shakeAmplitude = 0.0f;
    float m_shakeTime = 0.0f;  // since the shake began
    engine::Vec3 m_shake{0.0f};
    float m_widen = 0.0f;          // degrees
    float m_widenVelocity = 0.0f;
    engine::Quat m_aimFrom{1.0f, 0.0f, 0.0f, 0.0f};  // the rotation the chase turn began at
    float m_aimTime = 0.0f;        // seconds since the chase turn began
};
