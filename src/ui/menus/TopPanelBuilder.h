#pragma once
// Builds the currency bar along the garage's top edge: on the left a row of
// the diamond and card pills (icon, balance, advertisement button), on the
// right a row of the missions and settings buttons. The diamond pill's icon
// is "targetDiamond", where the missions' diamonds fly to.
#include <string>

#include "ui/theme/IconKind.h"

namespace engine {
class GameObject;
class UIButton;
class UIText;
}  // namespace engine
class MainSceneUI;
class TopPanel;

class TopPanelBuilder {
public:
    static constexpr float HEIGHT = 76.0f;
    static constexpr float TOP = 14.0f;  // below the screen's top edge

    static TopPanel* Build(engine::GameObject* canvas, MainSceneUI* screen);

private:
    struct Pill {
        engine::UIText* count;
        engine::UIButton* adButton;
        engine::GameObject* icon;
    };
    static Pill CounterPill(engine::GameObject* row, const std::string& name, const std::string& countName,
                            const std::string& adName, IconKind icon, float width);
    static engine::GameObject* Row(engine::GameObject* bar, const std::string& name, bool right);
};
