/*
 * Assembles the nickname window from the shared window frame, a text field and an OK button, and
 * hands the controls to NicknamePanel, which does the work.
 */
#include "ui/menus/NicknamePanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/menus/GarageWindow.h"
#include "ui/menus/NicknamePanel.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Spacing.h"

using namespace engine;

namespace {

const Vec2 WINDOW{470.0f, 330.0f};
const Vec2 FIELD{400.0f, 64.0f};
const Vec2 OK_BUTTON{220.0f, 70.0f};
constexpr int MAX_CHARACTERS = 16;
constexpr float BOTTOM = 24.0f;  // the OK button above the window's bottom edge

}  // namespace

GameObject* NicknamePanelBuilder::Build(GameObject* canvas) {
    const GarageWindow w = GarageWindow::Create(canvas, "NicknamePanel", "Nickname", WINDOW);
    auto* panel = w.root->AddComponent<NicknamePanel>();
    panel->closeBtn = w.closeBtn;
    UIElement* body = w.Body("Body");
    auto* column = body->Object().AddComponent<UILayoutGroup>();
    column->direction = LayoutDirection::Vertical;
    column->spacing = Spacing::SECTION;
    column->padding.bottom = BOTTOM;
    // The column is packed against the bottom edge: the padding keeps 24 free under the 70 high
    // button, and the field sits one section gap above it.
    column->mainAlign = UIAlign::End;
    column->crossAlign = UIAlign::Center;
    // Created before the button because the layout stacks its children in order, which puts the
    // field on top.
    panel->nicknameTxt = ui::CreateTextInput(&body->Object(), "nicknameTxt", FIELD, "Your name", MAX_CHARACTERS);
    panel->OkBtn = ButtonBuilder::Skinned(&body->Object(), "OkBtn", "OK", OK_BUTTON, ButtonSkin::ACCENT, TypeScale::NUMBER);
    return w.root;
}
