#pragma once
// A soft dark blob on the ground under its object: a car's cheap shadow. It
// lies in its object's x-z plane with the given footprint. At the highest
// quality level the shadow map takes over and blobs are not drawn.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BlobShadow : public ComponentOf<BlobShadow> {
public:
    Vec2 size{1.8f, 4.2f};  // footprint in x and z
    float opacity = 0.55f;

    Mat4 WorldMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
