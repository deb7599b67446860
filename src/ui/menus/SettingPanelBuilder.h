#pragma once
// Builds the settings window: a column of lines (sound, music, vibration,
// tap to overtake and its hint, the graphics quality choices, the
// nickname button), each line an icon and a caption with its control.
#include <string>

#include "ui/theme/IconKind.h"

namespace engine {
class GameObject;
class UIElement;
class UIToggle;
}  // namespace engine
class MainSceneUI;

class SettingPanelBuilder {
public:
    static engine::GameObject* Build(engine::GameObject* canvas, MainSceneUI* screen);

private:
    static engine::UIElement* Line(engine::GameObject* list, const std::string& name, IconKind icon,
                                   const std::string& caption, float height, float captionRow);
    static engine::UIToggle* SwitchLine(engine::GameObject* list, const std::string& name, IconKind icon,
                                        const std::string& caption, const std::string& toggleName);
    static void Hint(engine::GameObject* list);
    static engine::UIElement* QualityLine(engine::GameObject* list);
    static engine::UIElement* NameLine(engine::GameObject* list);
};
