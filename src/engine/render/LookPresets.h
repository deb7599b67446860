#pragma once
// The lighting that goes with each look of the road: sun, sky ambient, fog
// and clear colour for day, dusk and night. A scene applies one with its
// road segments ("models/road_<look>.obj").
#include "engine/render/RenderTypes.h"

#include <optional>
#include <string_view>

namespace engine {

class GameObject;

enum class RoadLook { Day, Dusk, Night };

struct LookPreset {
    Vec3 sunDirection;  // the way the light travels
    Vec3 sunColour;
    float sunIntensity;
    Vec3 ambientSky;
    Vec3 ambientGround;
    Fog fog;
    Vec4 clearColour;
};

class LookPresets {
public:
    static const LookPreset& Get(RoadLook look);
    static std::optional<RoadLook> FromName(std::string_view name);  // "day", "dusk", "night"
    static const char* Name(RoadLook look);
    // Sets ambient light and fog, and creates the sun object (returned).
    static GameObject* Apply(RoadLook look);
};

}  // namespace engine
