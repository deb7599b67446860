#include "road/Road.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "progression/LevelTpl.h"
#include "race/RaceView.h"
#include "vehicles/CarPlayer.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Keeps the first and the last point, and every other point whose x differs
// from the next kept point's x by at least `dx`. Walking from the back gives
// the same result as removing points from count - 2 down to 1.
void MergeRuns(std::vector<Vec3>& points, float dx) {
    if (points.size() < 3) return;
    std::vector<Vec3> kept;
    kept.reserve(points.size());
    kept.push_back(points.back());
    for (std::size_t i = points.size() - 2; i >= 1; --i) {
        if (std::abs(points[i].x - kept.back().x) >= dx) kept.push_back(points[i]);
    }
    kept.push_back(points.front());
    std::reverse(kept.begin(), kept.end());
    points = std::move(kept);
}

}  // namespace

void Road::BuildRoad(RaceView* game) {
    m_game = game;
    if (endless) {
        RoadPart* first = Object().GetComponentInChildren<RoadPart>();
        if (!first || first->Length <= 0.0f) {
            engine::Log::Error(engine::Str("Road '", Object().Name(), "': an endless road needs a first segment with a positive Length"));
            return;
        }
        m_lastRoadPart = first;
        roadParts = {engine::Ref<RoadPart>(first)};
        TryBuildPath();
        BuildWaypoints();
        StartRoutine(UpdateRoadParts());
    } else {
        roadParts.clear();
        for (RoadPart* part : Object().GetComponentsInChildren<RoadPart>()) roadParts.emplace_back(part);
        BuildWaypoints();
    }
    if (game && game->Kind().gems) BuildGems();
}

engine::Routine Road::UpdateRoadParts() {
    while (true) {
        co_await engine::WaitForSeconds{REBUILD_INTERVAL};
        TryBuildPath();
        BuildWaypoints();
    }
}

// ---- endless growth --------------------------------------------------------

void Road::TryBuildPath() {
    const float p = PlayerZ();
    RemovePassedParts(p);
    ClonePartsAhead(p);
    m_lastRoadPart = roadParts.empty() ? engine::Ref<RoadPart>() : roadParts.back();
}

// From the last segment to the first. The last one always stays, as the
// source of the clones (the player would have to gain 1800 on it within one
// rebuild interval to pass it).
void Road::RemovePassedParts(float playerZ) {
    std::erase_if(roadParts, [](const engine::Ref<RoadPart>& part) { return !part; });
    for (std::size_t i = roadParts.size() - (roadParts.empty() ? 0 : 1); i-- > 0;) {
        RoadPart* part = roadParts[i].Get();
        if (playerZ > part->EndZ() + KEEP_BEHIND) {
            roadParts.erase(roadParts.begin() + static_cast<std::ptrdiff_t>(i));
            GameObject::Destroy(&part->Object());
        }
    }
}

void Road::ClonePartsAhead(float playerZ) {
    RoadPart* source = m_lastRoadPart.Get();
    if (roadParts.empty() || !source || source->Length <= 0.0f) return;
    RoadPart* last = roadParts.back().Get();
    const Vec3 origin = last->GetTransform().Position();
    const engine::Quat rotation = source->GetTransform().Rotation();
    while (playerZ + BUILD_AHEAD > last->EndZ()) {
        GameObject* clone = GameObject::Instantiate(source->Object(), Vec3(origin.x, origin.y, last->EndZ()), rotation, &Object());
        last = clone->GetComponent<RoadPart>();
        roadParts.emplace_back(last);
    }
}

float Road::PlayerZ() const {
    const RaceView* game = m_game.Get();
    const CarPlayer* player = game ? game->Player() : nullptr;
    return player ? player->GetTransform().Position().z : 0.0f;
}

// ---- lanes -----------------------------------------------------------------

void Road::BuildWaypoints() {
    std::vector<Vec3> up;
    std::vector<Vec3> down;
    for (const engine::Ref<RoadPart>& ref : roadParts) {
        RoadPart* part = ref.Get();
        if (!part) continue;
        part->Init();
        up.insert(up.end(), part->UpWaypoints.begin(), part->UpWaypoints.end());
        down.insert(down.end(), part->DownWaypoints.begin(), part->DownWaypoints.end());
    }
    UpWaypoints = std::move(up);
    DownWaypoints = std::move(down);
    Sortwaypoints();
    OptimizeWaypoints();
    if (EndPoint) m_endPosition = EndPoint->GetTransform().Position();
}

// std::sort is not stable: points at one z keep no particular order.
void Road::Sortwaypoints() {
    std::sort(UpWaypoints.begin(), UpWaypoints.end(), [](const Vec3& a, const Vec3& b) { return a.z < b.z; });
    std::sort(DownWaypoints.begin(), DownWaypoints.end(), [](const Vec3& a, const Vec3& b) { return a.z > b.z; });
}

// The lanes are sorted in driving order: the up lane by ascending z, the
// down lane by descending z.
bool Road::LaneRunsThrough(DriveDirection dir, float z) const {
    if (dir == DriveDirection::Down) return !DownWaypoints.empty() && DownWaypoints.back().z < z && z <= DownWaypoints.front().z;
    return !UpWaypoints.empty() && UpWaypoints.front().z <= z && z < UpWaypoints.back().z;
}

void Road::OptimizeWaypoints() {
    MergeRuns(UpWaypoints, OPTIMIZE_DX);
    MergeRuns(DownWaypoints, OPTIMIZE_DX);
}

// ---- gems ------------------------------------------------------------------

// The strip starts in the oncoming lane at GEM_START_Z, one gem every
// GEM_SPACING, and switches lanes with a chance of 0.2 per gem; the room
// added before each switch spreads the strip so that, with at least one
// switch, the last gem lands at floatparams[1] + r.
void Road::BuildGems() {
    const RaceView* game = m_game.Get();
    const float r = engine::Random::Range(0.0f, GEM_EXTRA_RANGE);
    if (!game || game->LevelTpl().Floatparams.size() < 2) return;
    const std::vector<float>& params = game->LevelTpl().Floatparams;
    const int n = static_cast<int>(params[0]);
    const float end = params[1];
    if (n <= 0) return;
    GameObject* gemPrefab = game->gameSetting.GemPrefab.Get();
    if (!gemPrefab) {
        engine::Log::Error("Road: a bonus level without a gem template lays out no gems");
        return;
    }
    std::vector<GameObject*> gems;
    std::vector<float> laneX;
    float side = -1.0f;
    int switches = 0;
    for (int i = 0; i < n; ++i) {
        const float u = engine::Random::Range(0.0f, 1.0f);
        if (i > 0 && u > GEM_SWITCH_ABOVE) {
            side = -side;
            ++switches;
        }
        gems.push_back(GameObject::Instantiate(*gemPrefab, Vec3(GEM_LANE_X * side, GEM_Y, 0.0f), engine::Quat(1, 0, 0, 0), &Object()));
        laneX.push_back(GEM_LANE_X * side);
    }
    // Only read when there was a switch.
    const float gapPerSwitch = switches > 0 ? (end + r - GEM_START_Z - GEM_SPACING * static_cast<float>(n - 1)) / static_cast<float>(switches) : 0.0f;
    float z = GEM_START_Z;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            z += GEM_SPACING;
            if (std::abs(laneX[i] - laneX[i - 1]) > 1.0f) z += gapPerSwitch;
        }
        const float jitter = engine::Random::Range(-GEM_JITTER, GEM_JITTER);
        gems[i]->GetTransform().SetPosition(Vec3(laneX[i] + jitter, GEM_Y, z));
    }
}
