#pragma once
// The records of a track file (content/tracks/*.json): the road's look, the
// authored segment kinds ("pieces": a Length and the lane markers
// "Waypoints/Up" and "Waypoints/Down", each a list of [x, y, z] points in the
// segment's own frame), the road as a sequence of pieces (each repeated
// `count` times, laid end to end from z = 0), and the EndPoint marker's world
// position. Units are world units (metres). TrackLoader says which values it
// refuses.
#include <string>
#include <vector>

struct TrackPieceData {
    std::string name;
    float Length = 0.0f;
    std::vector<std::vector<float>> up;    // "Waypoints/Up"
    std::vector<std::vector<float>> down;  // "Waypoints/Down"

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("Length", Length);
        v("Waypoints/Up", up);
        v("Waypoints/Down", down);
    }
};

struct TrackSegmentData {
    std::string piece;
    int count = 1;

    template <class V>
    void Fields(V& v) {
        v("piece", piece);
        v("count", count);
    }
};

struct TrackData {
    std::string look;  // "day", "dusk" or "night"
    bool endless = false;
    std::vector<TrackPieceData> pieces;
    std::vector<TrackSegmentData> segments;
    std::vector<float> EndPoint;  // x, y, z

    template <class V>
    void Fields(V& v) {
        v("look", look);
        v("endless", endless);
        v("pieces", pieces);
        v("segments", segments);
        v("EndPoint", EndPoint);
    }
};
