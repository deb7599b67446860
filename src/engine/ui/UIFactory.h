#pragma once
// Builds common UI elements in code, as the scenes and panels are made
// without an editor. Each function makes a scene object (or a template
// object, under a template parent) with a UIElement anchored at the
// parent's centre unless said otherwise, and returns its main component.
// Everything stays adjustable afterwards through the components.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace engine {

class GameObject;
class UIElement;
class UIButton;
class UIImage;
class UIScrollView;
class UIText;
class UITextInput;
class UIToggle;

namespace ui {

// A canvas root object (a template with `asTemplate`).
Canvas* CreateCanvas(const std::string& name, CanvasMode mode, GameObject* parent = nullptr, bool asTemplate = false);
// A bare element with a rectangle of `size`.
UIElement* CreateRect(GameObject* parent, const std::string& name, Vec2 size);
UIImage* CreateImage(GameObject* parent, const std::string& name, Vec2 size, const Vec4& colour,
                     float cornerRadius = 0.0f);
// A text filling `size`, centred, in the bold or regular face.
UIText* CreateText(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                   Vec2 size, const Vec4& colour = Vec4(1.0f), bool bold = true);
// A rounded button with a gradient, a soft shadow and a bold label
// ("Label" child, outlined for contrast).
UIButton* CreateButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 size,
                       const Vec4& colour);
// A sliding on/off switch: a rounded track whose colour follows the state
// and a round knob ("Knob" child).
UIToggle* CreateToggle(GameObject* parent, const std::string& name, Vec2 size, bool on);
// A clipped viewport ("Viewport", with the view's transparent hit area)
// holding a "Content" element with a layout group along the scroll
// direction that grows with its children.
UIScrollView* CreateScrollView(GameObject* parent, const std::string& name, Vec2 size, bool horizontal,
                               float spacing = 12.0f);
// A rounded field with a left-aligned "Text" and a dimmed "Placeholder".
UITextInput* CreateTextInput(GameObject* parent, const std::string& name, Vec2 size, const std::string& placeholder,
                             int maxLength = 0);

}  // namespace ui
}  // namespace engine
