#pragma once
// Builds the settings window: a column of lines (sound, music, vibration,
// tap to overtake and its hint, the graphics quality choices, the
// nickname button), each line an icon and a caption with its control.
#include <span>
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
    struct Choice {
        const char* name;
        const char* label;
    };
    static engine::GameObject* Build(engine::GameObject* canvas, MainSceneUI* screen);

private:
    static engine::UIElement* Line(engine::GameObject* list, const std::string& name, IconKind icon,
                                   const std::string& caption, float height, float captionRow);
    static engine::UIToggle* SwitchLine(engine::GameObject* list, const std::string& name, IconKind icon,
                                        const std::string& caption, const std::string& toggleName);
    static void Hint(engine::GameObject* list);
    // A caption's row and under it a row of choice buttons.
    static engine::UIElement* ChoiceLine(engine::GameObject* list, const std::string& name, IconKind icon,
                                         const std::string& caption, std::span<const Choice> choices);
    static engine::UIElement* NameLine(engine::GameObject* list);
};
