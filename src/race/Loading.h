#pragma once
// A small progress label that survives scene loads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIText;
}

class Loading : public engine::ComponentOf<Loading> {
public:
    static constexpr const char* PREFIX = "正在加载游戏 ";

    engine::Ref<engine::UIText> ProgressTxt;

    void OnStart() override;
    // "正在加载游戏 <progress> %".
    void UpdateProgress(int progress);
};
