#pragma once
// A button's look drawn without art: the top and bottom colours of its
// gradient. Stands where a skin picture would be.
#include "engine/core/Math.h"

struct ButtonSkin {
    engine::Vec4 top{1.0f};
    engine::Vec4 bottom{1.0f};
};
