/*
 * Moves a traffic car along one straight lane segment at a time and takes it off the road after a
 * crash. Initialisation picks the segment from the car's z, then either queues the first driving
 * action or destroys the car. Lane offset, off-track state and heading all derive from the same
 * two waypoints, so without that pair the car counts as on its line. A crash with the player or
 * the police car shrinks the collider and replaces the queued actions with a pull-over.
 */
#include "vehicles/CarNpc.h"

#include <cmath>

#include "ai/NpcAI.h"
#include "ai/NpcDodgeAction.h"
#include "ai/NpcDriveToLineAction.h"
#include "ai/NpcDrivingAction.h"
#include "ai/NpcPullOverAction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "foundation/GameConsts.h"
#include "race/RaceView.h"
#include "road/CarNpcSpawner.h"
#include "road/Road.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarFeedback.h"
#include "vehicles/CarPlayer.h"

using engine::Vec3;

// ---- lifecycle -------------------------------------------------------------

void CarNpc::OnInit() {
    m_willWhistle = engine::Random::Range(0.0f, 1.0f) < WHISTLE_CHANCE;
    Object().SetTag(GameConsts::TAG_NPC);
    // This has to come before the size test below, which decides whether the car may drive at all.
    RefreshWaypoints();
    SetAI(std::make_unique<NpcAI>(this));
    if (m_waypoints.size() > 1) {
        DriveNormal();
    } else {
        Destroy();
    }
}

void CarNpc::OnStart() {
    UpdateSidewaysFriction(START_SIDEWAYS_STIFFNESS);
    UpdateForwardFriction(START_FORWARD_STIFFNESS);
    // Down traffic runs towards smaller z, hence the negative speed.
    const float vz = Direction == DriveDirection::Up ? CarNpcSpawner::NPC_SPEED : -CarNpcSpawner::NPC_SPEED;
    if (engine::RigidBody* body = Rigid()) body->SetVelocity(Vec3(0.0f, 0.0f, vz));
    if (engine::GameObject* whistle = Object().FindDescendant(WHISTLE_SOUND)) m_whistleSound = whistle->GetComponent<engine::AudioSource>();
}

// The race tells the spawner when it takes a car out. A car that went another
// way, or that was taken out while it was being created (no waypoints) and so
// joined the spawner's list after that notice, is forgotten here: the spawner
// never keeps a dead car.
void CarNpc::OnDestroy() {
    // Fetched before the base clean-up, so the spawner can be reached whatever that clean-up
    // releases.
    RaceView* game = GetGame();
    Car::OnDestroy();
    if (CarNpcSpawner* spawner = game ? game->Spawner() : nullptr) spawner->DestroyNpcCar(this);
}

void CarNpc::OnContactBegin(const engine::Contact& contact) {
    if (!contact.other || !contact.otherBody) return;
    if (!contact.other->CompareTag(GameConsts::TAG_PLAYER) && !contact.other->CompareTag(GameConsts::TAG_COP)) return;
    // Must run before m_accident is set, because it does nothing once that flag is true.
    reduceColliderSize();
    m_accident = true;
    PullOver();
}

// Only before the first accident: the body keeps its height.
void CarNpc::reduceColliderSize() {
    if (m_accident || !Config() || !Config()->PaintableBody) return;
    auto* box = Config()->PaintableBody->GetComponent<engine::BoxCollider>();
    if (!box) return;
    const Vec3 size = box->Size();
    // A box of 2 by 1.5 by 4 becomes 1.6 by 1.5 by 3.2.
    box->SetSize(Vec3(size.x * COLLIDER_SHRINK, size.y, size.z * COLLIDER_SHRINK));
}

// ---- driving ---------------------------------------------------------------

void CarNpc::DriveNormal() {
    IsDodging = false;
    AddAction(MakeAction<NpcDrivingAction>(this));
}

void CarNpc::DriveDodge() {
    IsDodging = true;
    AddAction(MakeAction<NpcDodgeAction>(this));
}

// The AI asks for this every frame while the car is off its lane; a running
// return that would reject the request is left alone without building one.
void CarNpc::DriveToCurrentLine() {
    const ActionMgr* actions = GetActionMgr();
    const auto* running = actions ? dynamic_cast<const NpcDriveToLineAction*>(actions->Current().get()) : nullptr;
    if (running && running->RejectsAnother()) return;
    AddAction(MakeAction<NpcDriveToLineAction>(this));
}

// The queue is cleared first, so the pull-over always gets in.
bool CarNpc::PullOver() {
    // If the base class refuses, the current actions stay untouched.
    if (!Car::PullOver()) return false;
    CancelAllActions();
    AddAction(MakeAction<NpcPullOverAction>(this));
    return true;
}

void CarNpc::Whistle() {
    engine::AudioSource* sound = m_whistleSound.Get();
    if (m_willWhistle && sound && !sound->IsPlaying() && CarFeedback::Sound()) sound->Play();
}

void CarNpc::TryDestroy() {
    const RaceView* game = GetGame();
    const CarPlayer* player = game ? game->Player() : nullptr;
    // With the player at z 500, a car below z 400 goes, whichever way it drives.
    if (player && Position().z < player->Position().z - DESTROY_BEHIND) Destroy();
}

// ---- waypoints -------------------------------------------------------------

void CarNpc::RefreshWaypoints() {
    m_waypoints.clear();
    const RaceView* game = GetGame();
    const Road* road = game ? game->GetRoad() : nullptr;
    if (road) {
        const bool up = Direction == DriveDirection::Up;
        const std::vector<Vec3>& points = up ? road->UpWaypoints : road->DownWaypoints;
        const float z = GetTransform().Position().z;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Skips points level with or behind the car. Driving Up at z 25 past points at 0, 20
            // and 40, the loop stops at 40 and keeps the pair 20 and 40.
            if (up ? points[i].z <= z : points[i].z >= z) continue;
            if (i > 0) m_waypoints = {points[i - 1], points[i]};
            break;
        }
    }
    if (m_waypoints.size() != 2) {
        m_driveLineAngle = 0.0f;
        return;
    }
    const Vec3& p0 = m_waypoints[0];
    const Vec3& p1 = m_waypoints[1];
    // Height is left out, so a slope does not alter the heading.
    m_driveLineAngle = engine::math::SignedAngle(Vec3(0, 0, 1), Vec3(p1.x - p0.x, 0.0f, p1.z - p0.z), Vec3(0, 1, 0));
    m_driveLineDistance = std::abs(p1.z - p0.z);
}

bool CarNpc::CheckWaypoints() {
    if (m_waypoints.size() > 1) {
        const float z = GetTransform().Position().z;
        const float aheadZ = m_waypoints[1].z;
        // The comparison is strict: a car exactly level with its waypoint moves on to the next
        // pair, matching the test in RefreshWaypoints.
        if (Direction == DriveDirection::Down ? z > aheadZ : z < aheadZ) return true;
    }
    RefreshWaypoints();
    return m_waypoints.size() > 1;
}

float CarNpc::LineXAtCar() const {
    // Returning the car's own x makes LineOffset zero, and the distance test also prevents a
    // division by zero.
    if (m_waypoints.size() != 2 || m_driveLineDistance <= 0.0f) return m_position.x;
    const Vec3& p0 = m_waypoints[0];
    const Vec3& p1 = m_waypoints[1];
    // Linear interpolation by z: on a line from x 2 at z 0 to x 4 at z 40, a car at z 10 gets 2 +
    // 2 * 10 / 40 = 2.5.
    return p0.x + (p1.x - p0.x) * std::abs(m_position.z - p0.z) / m_driveLineDistance;
}

float CarNpc::LineOffset() const { return m_position.x - LineXAtCar(); }

bool CarNpc::IsOffTrack() const { return m_waypoints.size() == 2 && std::abs(LineOffset()) > OFF_TRACK_DISTANCE; }

int CarNpc::DrivingOnTrack() const {
    if (m_waypoints.size() != 2) return 0;
    const float d = LineOffset();
    const int side = d > OFF_TRACK_DISTANCE ? 1 : (d < -OFF_TRACK_DISTANCE ? -1 : 0);
    // A Down car faces the other way, so the same world side is its opposite hand and the sign
    // flips.
    return Direction == DriveDirection::Up ? side : -side;
}
