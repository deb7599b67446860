#pragma once
// The race's road: it turns the authored segments (RoadPart) into the two
// lane polylines that traffic follows, records where the road ends, grows an
// endless road out of one segment while the player advances, and lays out
// the gems of a bonus level. The road starts at z = 0.
//
// BuildRoad, once, by the race right after the player car is placed:
//   fixed road    every RoadPart below the road, in scene order, built once
//   endless road  the first RoadPart only; then TryBuildPath and a rebuild
//                 every second: segments that end more than KEEP_BEHIND
//                 behind the player go, clones of the last one are added until
//                 the road reaches BUILD_AHEAD past the player, and both
//                 lanes and the end are recomputed from scratch
//   bonus level   (outside the start scene) the gems, once
//
// The lanes: UpWaypoints (own lane, ascending z) and DownWaypoints (oncoming
// lane, descending z). Sorting never answers "equal", so points at one z come
// out in no defined order. Optimising drops every point whose x is within
// OPTIMIZE_DX of the next remaining point's x, except the first and the last:
// a straight lane becomes one long segment, and of a run of points at one
// lateral position only the run's last point stays.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "road/RoadPart.h"
#include "vehicles/DriveDirection.h"

class RaceView;

class Road : public engine::ComponentOf<Road> {
public:
    static constexpr float KEEP_BEHIND = 300.0f;     // segments ending further behind the player go
    static constexpr float BUILD_AHEAD = 1500.0f;    // the endless road reaches at least this far ahead
    static constexpr float REBUILD_INTERVAL = 1.0f;  // seconds between endless rebuilds
    static constexpr float OPTIMIZE_DX = 0.1f;       // points closer in x than this merge
    static constexpr float GEM_START_Z = 100.0f;
    static constexpr float GEM_SPACING = 20.0f;
    static constexpr float GEM_Y = 1.0f;
    static constexpr float GEM_LANE_X = 2.0f;
    static constexpr float GEM_SWITCH_ABOVE = 0.8f;  // a draw above this switches lanes (chance 0.2)
    static constexpr float GEM_JITTER = 0.1f;
    static constexpr float GEM_EXTRA_RANGE = 2.0f;  // the strip's end is drawn this far past floatparams[1]

    bool endless = false;
    engine::Ref<engine::GameObject> EndPoint;  // its position becomes the finish
    std::vector<engine::Vec3> UpWaypoints;
    std::vector<engine::Vec3> DownWaypoints;
    std::vector<engine::Ref<RoadPart>> roadParts;  // the segments in use, in road order

    void BuildRoad(RaceView* game);

    const engine::Vec3& EndPosition() const { return m_endPosition; }
    // Whether a traffic car driving `dir` at `z` finds a waypoint behind it
    // and one ahead; outside that span it has no lane to follow.
    bool LaneRunsThrough(DriveDirection dir, float z) const;
    float Length() const { return m_endPosition.z; }

    // The steps of BuildRoad and of the endless rebuild.
    void TryBuildPath();
    void BuildWaypoints();
    void Sortwaypoints();
    void OptimizeWaypoints();
    void BuildGems();

    RoadPart* LastRoadPart() const { return m_lastRoadPart.Get(); }
    void OnCloned(const engine::CloneMap& map) override { map.Remap(EndPoint); }

private:
    engine::Routine UpdateRoadParts();
    void RemovePassedParts(float playerZ);
    void ClonePartsAhead(float playerZ);
    float PlayerZ() const;

    engine::Vec3 m_endPosition{0.0f};
    engine::Ref<RaceView> m_game;
    engine::Ref<RoadPart> m_lastRoadPart;
};
