#pragma once
// Something else that draws into the render module's frame (the interface):
// it adds what it is about to draw to the frame's signature, so that a
// change in it alone makes the frame draw again.
#include "engine/render/FrameSignature.h"

namespace engine {

class FrameContent {
public:
    virtual ~FrameContent() = default;
    virtual void AddToSignature(FrameSignature& signature) = 0;
};

}  // namespace engine
