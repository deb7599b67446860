#pragma once
// How a mesh is shaded. Materials are small values copied into each draw, so
// two renderers with the same mesh but different colours still share one
// instanced draw call.
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

enum class BlendMode : std::uint8_t {
    Opaque,    // depth-written, drawn first
    Alpha,     // blended over what is drawn, no depth write
    Additive,  // glows (sparks, light cones)
};

struct Material {
    Vec4 baseColour{1.0f};  // multiplies the mesh's vertex colours; alpha for blended modes
    Vec3 emissive{0.0f};    // added after lighting and not fogged away as fast (lights at night)
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;          // false: vertex colour times base colour, fog only
    bool castsShadow = true;  // into the shadow map at the highest quality level
    // Blended draws are ordered by this, then by submission order; blob
    // shadows and skid marks use low values so they lie under other glows.
    std::int16_t queue = 0;
};

}  // namespace engine
