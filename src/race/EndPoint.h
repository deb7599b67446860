#pragma once
// The finish line. Shows its win effect once, when the race is won.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EndPoint : public engine::ComponentOf<EndPoint> {
public:
    engine::Ref<engine::GameObject> WinEffect;  // hidden until the race is won

    void OnStart() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override { map.Remap(WinEffect); }
    void OnGameOver(const std::any& param);
};
