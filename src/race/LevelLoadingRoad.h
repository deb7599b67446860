#pragma once
// One road picture of the loading screen: two level pins (the level about to
// be raced and the one after it) and an alert shown for chase levels.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine
struct LevelTplData;

class LevelLoadingRoad : public engine::ComponentOf<LevelLoadingRoad> {
public:
    engine::Ref<engine::GameObject> chaseAlertEff;
    engine::Ref<engine::UIText> pin1;
    engine::Ref<engine::UIText> pin2;

    // Pins from the player's level (counted from 0); the alert is shown for a
    // chase row and never hidden here.
    void SetData(const LevelTplData& levelTpl);
};
