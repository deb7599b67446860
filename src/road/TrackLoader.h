#pragma once
// Builds a race's road from a track file (content/tracks/<name>.json, see
// TrackData): a root object "Road" with the Road component, one child per
// segment with its RoadPart, its lane markers under "Waypoints/Up" and
// "Waypoints/Down" and (with visuals) the road model of the track's look
// tiled along its Length, and the "EndPoint" marker (with the finish line,
// on a fixed road). With visuals, a short stretch of road is also drawn
// before z = 0, behind the start.
//
// A malformed file, or one with an impossible value (an unknown look, a piece
// whose Length is not a positive multiple of the road model's TILE_LENGTH, a
// marker outside its piece, an unknown piece, an endless road of more than
// one segment, an end outside a fixed road, more pieces, points or length than
// the bounds below), is reported with one error
// naming the file and the field, and builds nothing.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/render/LookPresets.h"
#include "road/TrackData.h"

namespace engine {
class GameObject;
}

class TrackLoader {
public:
    static constexpr const char* FOLDER = "tracks";
    static constexpr float TILE_LENGTH = 50.0f;  // length of the road models
    static constexpr int LEAD_IN_TILES = 2;
    // Bounds of a track file, far above the shipped tracks (at most 76
    // segments, 6750 long, 600 markers): each segment and tile becomes scene objects.
    static constexpr std::size_t MAX_PIECES = 64;
    static constexpr std::size_t MAX_POINTS = 256;  // per lane marker list
    static constexpr float MAX_ROAD_LENGTH = 50000.0f;  // 1000 tiles
    static constexpr float MAX_OFFSET = 1000.0f;        // |x| and |y| of any marker
    static constexpr double MAX_MARKERS = 20000.0;      // lane markers over all segments

    // "tracks/track<resid>.json": the road of the race scene "Track<resid>".
    static std::string TrackFile(int resid);

    // Read and check; false (with one error line) on any problem.
    static bool Read(const std::string& relativePath, TrackData& out);
    static bool Parse(std::string_view text, const std::string& sourceName, TrackData& out);
    // Empty when the record can be built, else "field: what is wrong".
    static std::string Validate(const TrackData& data);

    // The road of a checked record, in the scene.
    static engine::GameObject* Build(const TrackData& data, bool visuals = true);
    // Read and Build; none on error.
    static engine::GameObject* Load(const std::string& relativePath, bool visuals = true);

    // The look of a checked record.
    static engine::RoadLook Look(const TrackData& data);
    static float TotalLength(const TrackData& data);
};
