#pragma once
// One authored road segment. It reaches along z from its own position to
// position + Length and carries two marker groups, "Waypoints/Up" and
// "Waypoints/Down", whose children mark lane points by their world position.
//
// Init re-reads the markers (the road calls it at every waypoint build, so a
// moved or cloned segment reports where its markers are now).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RoadPart : public engine::ComponentOf<RoadPart> {
public:
    static constexpr const char* UP_GROUP = "Waypoints/Up";
    static constexpr const char* DOWN_GROUP = "Waypoints/Down";

    float Length = 0.0f;  // extent along z from the segment's own z
    std::vector<engine::Vec3> UpWaypoints;
    std::vector<engine::Vec3> DownWaypoints;

    // New point lists from the markers, in child order.
    void Init();

    float StartZ() const;
    float EndZ() const { return StartZ() + Length; }
};
