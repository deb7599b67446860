/*
 * Turns track JSON into a tree of scene objects in two stages. Load goes through Read and Parse,
 * which decode the text into a TrackData and have Validate check it, and Build then creates the
 * objects. Build dereferences piece lookups and indexes coordinate vectors without testing them,
 * so a record that did not come through Parse must pass Validate first. Segments are laid end to
 * end along z by a running sum of piece lengths, and one tile template is copied for each stretch
 * of road.
 */
#include "road/TrackLoader.h"

#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/store/Json.h"
#include "road/Road.h"
#include "road/RoadPart.h"

using engine::GameObject;
using engine::Str;
using engine::Vec3;

namespace {

// Slack for float rounding, counted in tiles and not in units of length: with 50-long tiles a
// Length of 150.04 gives 3.0008 tiles and passes, while 150.1 gives 3.002 and is refused.
constexpr float LENGTH_TOLERANCE = 1e-3f;

// Returns the first match, or null when no piece has the name. The pointer refers into
// data.pieces, so it holds only while that vector is left unchanged.
const TrackPieceData* FindPiece(const TrackData& data, const std::string& name) {
    for (const TrackPieceData& piece : data.pieces) {
        if (piece.name == name) return &piece;
    }
    return nullptr;
}

// Returns the first problem found, or an empty string when there is none, as the other checks here
// do. The index is appended to the path, so the third Up point of the first piece is reported as
// pieces[0].Waypoints/Up[2]. An empty list passes.
std::string CheckPoints(const std::vector<std::vector<float>>& points, float length, const std::string& path) {
    if (points.size() > TrackLoader::MAX_POINTS) return Str(path, ": more than ", TrackLoader::MAX_POINTS, " points");
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string at = Str(path, "[", i, "]");
        // The size is tested first because the checks below, and later AddMarkers, index the three
        // numbers directly.
        if (points[i].size() != 3) return at + ": a point has three numbers (x, y, z)";
        if (std::abs(points[i][0]) > TrackLoader::MAX_OFFSET || std::abs(points[i][1]) > TrackLoader::MAX_OFFSET) {
            return Str(at, ": x and y must lie within ", TrackLoader::MAX_OFFSET, " of the road's centre");
        }
        // z counts from the start of the piece and both ends are allowed: in a piece 100 long, 0
        // and 100 pass.
        if (points[i][2] < 0.0f || points[i][2] > length) return Str(at, ": z ", points[i][2], " lies outside the piece (0 to ", length, ")");
    }
    return {};
}

std::string CheckPiece(const TrackPieceData& piece, const std::string& path) {
    if (piece.name.empty()) return path + ".name: a piece needs a name";
    const float tiles = piece.Length / TrackLoader::TILE_LENGTH;
    if (piece.Length <= 0.0f || std::abs(tiles - std::round(tiles)) > LENGTH_TOLERANCE) {
        return Str(path, ".Length: must be a positive multiple of ", TrackLoader::TILE_LENGTH, " (the road model's length)");
    }
    if (piece.Length > TrackLoader::MAX_ROAD_LENGTH) return Str(path, ".Length: more than ", TrackLoader::MAX_ROAD_LENGTH);
    // The points come last because their z range is measured against the Length accepted above.
    if (auto e = CheckPoints(piece.up, piece.Length, path + ".Waypoints/Up"); !e.empty()) return e;
    return CheckPoints(piece.down, piece.Length, path + ".Waypoints/Down");
}

// The road's length and its lane markers, summed in double so that no count
// can overflow, are bounded: each segment, tile and marker becomes a scene
// object (with pieces at least one tile long, the length also bounds the
// number of segments).
std::string CheckSegments(const TrackData& data) {
    if (data.segments.empty()) return "segments: a road needs at least one segment";
    double length = 0.0;
    double markers = 0.0;
    for (std::size_t i = 0; i < data.segments.size(); ++i) {
        const TrackSegmentData& s = data.segments[i];
        const TrackPieceData* piece = FindPiece(data, s.piece);
        if (!piece) return Str("segments[", i, "].piece: no piece named \"", s.piece, "\"");
        if (s.count < 1) return Str("segments[", i, "].count: must be at least 1");
        length += static_cast<double>(piece->Length) * s.count;
        markers += static_cast<double>(piece->up.size() + piece->down.size()) * s.count;
        // Tested inside the loop so that the message names the entry that crosses the bound. A
        // piece 100 long with count 500 gives exactly 50000 and passes; count 501 is refused.
        if (length > TrackLoader::MAX_ROAD_LENGTH) {
            return Str("segments[", i, "].count: the road would be longer than ", TrackLoader::MAX_ROAD_LENGTH);
        }
        if (markers > TrackLoader::MAX_MARKERS) {
            return Str("segments[", i, "].count: the road would have more than ", TrackLoader::MAX_MARKERS, " lane markers");
        }
    }
    // The count is tested as well as the number of entries, since a single entry with count 2
    // would still build two segments.
    if (data.endless && (data.segments.size() != 1 || data.segments[0].count != 1)) {
        return "segments: an endless road grows from exactly one segment (one entry, count 1)";
    }
    return {};
}

// Under "Waypoints/<group>", one marker per point, in the segment's frame.
void AddMarkers(GameObject& segment, const char* group, const std::vector<std::vector<float>>& points) {
    // BuildSegment calls this once for Up and once for Down; looking for the node first makes both
    // groups share one Waypoints object.
    GameObject* waypoints = segment.FindChild("Waypoints");
    if (!waypoints) waypoints = GameObject::Create("Waypoints", &segment);
    // Created even when the list is empty, so a built segment has both groups.
    GameObject* parent = GameObject::Create(group, waypoints);
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject* marker = GameObject::Create(Str("P", i), parent);
        marker->GetTransform().SetLocalPosition(Vec3(points[i][0], points[i][1], points[i][2]));
    }
}

// The road model of a look as a template, without the model's own lane and
// end markers (the track file authors those).
GameObject* TileTemplate(engine::RoadLook look) {
    const auto model = engine::LoadContentModel(Str("models/road_", engine::LookPresets::Name(look), ".obj"));
    // Without a model there is no template, and AddTiles then adds nothing: the road is still
    // built, only without its tiles.
    if (!model) return nullptr;
    // The parts are erased from a copy, which leaves the loaded model as it was.
    engine::Model tile = *model;
    // The prefix test also removes the parts below Waypoints, whereas End has to match the whole
    // path.
    std::erase_if(tile.parts, [](const engine::ModelPart& part) { return part.path.starts_with("Waypoints") || part.path == "End"; });
    return engine::ModelInstance::CreateTemplate(tile, "Tile");
}

// Places the copies one tile apart in the parent's frame: count 3 from firstZ 0 gives z 0, 50 and
// 100. A null tile is accepted, which is how a road without visuals takes the same path as one
// with them.
void AddTiles(GameObject& parent, const GameObject* tile, int count, float firstZ) {
    if (!tile) return;
    for (int k = 0; k < count; ++k) {
        const Vec3 at(0.0f, 0.0f, firstZ + TrackLoader::TILE_LENGTH * static_cast<float>(k));
        GameObject* copy = GameObject::Instantiate(*tile, &parent);
        copy->GetTransform().SetLocalPosition(at);
    }
}

// z is where the segment starts along the road. Markers and tiles are placed relative to it, so a
// marker at z 10 in a segment starting at 150 lies 160 along the road.
GameObject* BuildSegment(GameObject& road, const TrackPieceData& piece, int index, float z, const GameObject* tile) {
    GameObject* segment = GameObject::Create(Str("Segment", index, "_", piece.name), &road);
    segment->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, z));
    segment->AddComponent<RoadPart>()->Length = piece.Length;
    AddMarkers(*segment, "Up", piece.up);
    AddMarkers(*segment, "Down", piece.down);
    // Rounded because a plain cast would drop a tile when Length sits just under a multiple within
    // the tolerance: 149.96 / 50 is 2.9992, which must give 3 tiles and not 2.
    AddTiles(*segment, tile, static_cast<int>(std::round(piece.Length / TrackLoader::TILE_LENGTH)), 0.0f);
    return segment;
}

}  // namespace

std::string TrackLoader::TrackFile(int resid) { return Str(FOLDER, "/track", resid, ".json"); }

bool TrackLoader::Read(const std::string& relativePath, TrackData& out) {
    const std::optional<std::string> text = engine::Resources::ReadText(relativePath);
    return text && Parse(*text, relativePath, out);
}

// Decodes into a local record and moves it to out only once decoding and checks have both
// succeeded, so after a failure the caller's record still has its former contents.
bool TrackLoader::Parse(std::string_view text, const std::string& sourceName, TrackData& out) {
    TrackData data;
    if (engine::JsonResult r = engine::Json::Read(text, data); !r) {
        engine::Log::Error(Str(sourceName, ": ", r.error));
        return false;
    }
    if (std::string e = Validate(data); !e.empty()) {
        engine::Log::Error(Str(sourceName, ": ", e));
        return false;
    }
    out = std::move(data);
    return true;
}

// The order matters: the segment sums rely on piece lengths already checked, and the end marker is
// compared with the total length of segments known to be valid.
std::string TrackLoader::Validate(const TrackData& data) {
    if (!engine::LookPresets::FromName(data.look)) return Str("look: \"", data.look, "\" is not day, dusk or night");
    if (data.pieces.empty()) return "pieces: a road needs at least one piece";
    if (data.pieces.size() > MAX_PIECES) return Str("pieces: more than ", MAX_PIECES, " pieces");
    std::set<std::string> names;
    for (std::size_t i = 0; i < data.pieces.size(); ++i) {
        const std::string path = Str("pieces[", i, "]");
        if (auto e = CheckPiece(data.pieces[i], path); !e.empty()) return e;
        // The second member of insert's result is false when the name is already in the set. A
        // duplicate could never be used, since FindPiece stops at the first match.
        if (!names.insert(data.pieces[i].name).second) return Str(path, ".name: \"", data.pieces[i].name, "\" is used twice");
    }
    if (auto e = CheckSegments(data); !e.empty()) return e;
    if (data.EndPoint.size() != 3) return "EndPoint: the end marker has three numbers (x, y, z)";
    if (std::abs(data.EndPoint[0]) > MAX_OFFSET || std::abs(data.EndPoint[1]) > MAX_OFFSET) {
        return Str("EndPoint: x and y must lie within ", MAX_OFFSET, " of the road's centre");
    }
    const float length = TotalLength(data);
    // An endless road skips only this z test; the three numbers and the x and y bounds still apply
    // to it. On a fixed road 200 long, z 0 is refused and z 200 is accepted.
    if (!data.endless && (data.EndPoint[2] <= 0.0f || data.EndPoint[2] > length)) {
        return Str("EndPoint: z ", data.EndPoint[2], " lies outside the road (0 to ", length, ")");
    }
    return {};
}

// Also works on an unchecked record: a segment that names an unknown piece adds nothing to the
// sum.
float TrackLoader::TotalLength(const TrackData& data) {
    float length = 0.0f;
    for (const TrackSegmentData& s : data.segments) {
        if (const TrackPieceData* piece = FindPiece(data, s.piece)) length += piece->Length * static_cast<float>(s.count);
    }
    return length;
}

// Falls back to Day for an unknown look, which a checked record cannot contain.
engine::RoadLook TrackLoader::Look(const TrackData& data) {
    return engine::LookPresets::FromName(data.look).value_or(engine::RoadLook::Day);
}

GameObject* TrackLoader::Build(const TrackData& data, bool visuals) {
    const GameObject* tile = visuals ? TileTemplate(Look(data)) : nullptr;
    GameObject* root = GameObject::Create("Road");
    auto* road = root->AddComponent<Road>();
    road->endless = data.endless;
    float z = 0.0f;
    int index = 0;
    for (const TrackSegmentData& s : data.segments) {
        // Dereferenced without a test, relying on CheckSegments having found a piece for each
        // segment.
        const TrackPieceData& piece = *FindPiece(data, s.piece);
        // index and z run on across the entries: a 100-long piece with count 2 followed by a
        // 50-long one gives segments 0, 1 and 2 starting at z 0, 100 and 200.
        for (int k = 0; k < s.count; ++k, ++index) {
            BuildSegment(*root, piece, index, z, tile);
            z += piece.Length;
        }
    }
    GameObject* end = GameObject::Create("EndPoint", root);
    end->GetTransform().SetPosition(Vec3(data.EndPoint[0], data.EndPoint[1], data.EndPoint[2]));
    road->EndPoint = end;
    if (visuals) {
        GameObject* leadIn = GameObject::Create("LeadIn", root);
        // The first tile starts at -50 * 2 = -100 and the second at -50, so the lead-in ends where
        // the first segment begins.
        AddTiles(*leadIn, tile, LEAD_IN_TILES, -TILE_LENGTH * LEAD_IN_TILES);
        // Created under the end marker, so the finish line is placed by EndPoint.
        if (!data.endless) engine::ModelInstance::CreateFromContent("models/finish_line.obj", "FinishLine", end);
    }
    return root;
}

GameObject* TrackLoader::Load(const std::string& relativePath, bool visuals) {
    TrackData data;
    return Read(relativePath, data) ? Build(data, visuals) : nullptr;
}
