#pragma once
// One traffic car. The spawner adds it to an object made from a traffic
// template and initialises it in its lane (x = 2 driving Up, x = -2 driving
// Down). It follows the straight line between the two lane waypoints of the
// road around it (the one behind and the one ahead), is driven by an NpcAI,
// may sound its horn and dodge at a player coming out into the oncoming lane,
// pulls over for good after a collision with the player or the police car,
// and asks to be destroyed once it is DESTROY_BEHIND behind the player or
// when the road has no waypoints left ahead of it.
//
// Lifecycle on top of Car's:
//   OnInit    whistle draw, tag, waypoints, the AI, then the driving action
//             (or destruction when the car stands outside its lane's waypoints)
//   OnStart   the start grip (left wheels: no sideways grip, forward
//             stiffness 5; Car writes only the left wheel of each axle), the
//             cruising velocity, the whistle source
//   OnDestroy the spawner forgets the car (also when its object went
//             without the race taking it out)
//
// The drive line's heading is the signed angle from +z to (p1 - p0) about
// +y, so that the driving action's steer (heading minus yaw) is zero when
// the car runs along its lane, on straight and bending lanes alike.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "vehicles/Car.h"

class CarNpc : public Car {
public:
    static constexpr float START_SIDEWAYS_STIFFNESS = 0.0f;
    static constexpr float START_FORWARD_STIFFNESS = 5.0f;
    static constexpr float WHISTLE_CHANCE = 0.3f;
    static constexpr float DESTROY_BEHIND = 100.0f;  // behind the player
    static constexpr float COLLIDER_SHRINK = 0.8f;   // of width and length, at the first accident
    static constexpr const char* WHISTLE_SOUND = "WhistleSound";

    float KeepDistance = 0.0f;  // spacing given at spawn; no driving rule reads it

    // Overrides of the car model.
    void OnInit() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnContactBegin(const engine::Contact& contact) override;
    void DriveNormal() override;
    void DriveDodge() override;
    void DriveToCurrentLine() override;
    bool PullOver() override;
    // Measured from the lane line between the two current waypoints.
    bool IsOffTrack() const override;
    int DrivingOnTrack() const override;

    void Whistle();
    // The waypoint behind the car and the one ahead of it, in driving order;
    // none when the car stands before the first waypoint or past the last.
    void RefreshWaypoints();
    // True while the car has not passed its waypoint ahead; otherwise the
    // next pair, and whether there is one.
    bool CheckWaypoints();
    void TryDestroy();
    void reduceColliderSize();

    float DriveLineAngle() const { return m_driveLineAngle; }
    float DriveLineDistance() const { return m_driveLineDistance; }
    const std::vector<engine::Vec3>& Waypoints() const { return m_waypoints; }
    // x of the lane line at the car's z; the car's x when it has no line.
    float LineXAtCar() const;
    bool WillWhistle() const { return m_willWhistle; }
    bool HadAccident() const { return m_accident; }

private:
    // Car x minus the lane line's x; 0 without two waypoints.
    float LineOffset() const;

    std::vector<engine::Vec3> m_waypoints;
    float m_driveLineAngle = 0.0f;
    float m_driveLineDistance = 0.0f;
    engine::Ref<engine::AudioSource> m_whistleSound;
    bool m_willWhistle = false;
};
