#pragma once
// Clips everything under its element (its own graphic included) to the
// element's rectangle, as it lies on the screen (the bounding box, if the
// element is turned). Masks inside masks clip to their overlap. A scroll
// view's viewport carries one. Hits outside the mask are ignored too.
#include "engine/core/Component.h"

namespace engine {

class UIClip final : public ComponentOf<UIClip> {};

}  // namespace engine
