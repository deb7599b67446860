/*
 * Collects a segment's lane points from the world positions of its marker children, one list per
 * driving direction.
 */
#include "road/RoadPart.h"

#include "engine/core/GameObject.h"

namespace {

std::vector<engine::Vec3> MarkerPositions(const engine::GameObject& segment, const char* group) {
    std::vector<engine::Vec3> points;
    const engine::GameObject* markers = segment.FindChild(group);
    if (!markers) return points;
    points.reserve(markers->ChildCount());
    for (const engine::GameObject* marker : markers->Children()) points.push_back(marker->GetTransform().Position());
    return points;
}

}  // namespace

// Both lists are replaced, not appended to, so repeated calls add no duplicates; a missing group
// leaves its list empty.
void RoadPart::Init() {
    UpWaypoints = MarkerPositions(Object(), UP_GROUP);
    DownWaypoints = MarkerPositions(Object(), DOWN_GROUP);
}

float RoadPart::StartZ() const { return GetTransform().Position().z; }
