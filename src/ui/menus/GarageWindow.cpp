/*
 * Builds the frame shared by the garage's windows: a full-screen root, a fading backdrop, the
 * panel, its title and a close button. Create returns the pointers by value and leaves the root
 * inactive; the caller then adds content through Body and connects the close button.
 */
#include "ui/menus/GarageWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/menus/FadeInBlock.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

constexpr float TITLE_HEIGHT = 56.0f;
constexpr float TITLE_ROOM = 140.0f;  // the title's width is the window's less this (the close button)

}  // namespace

GarageWindow GarageWindow::Create(GameObject* canvas, const std::string& name, const std::string& title, Vec2 size) {
    GarageWindow w;
    UIElement* root = ui::CreateRect(canvas, name, Vec2(0.0f));
    root->StretchToParent();
    root->Object().SetActive(false);
    w.root = &root->Object();
    // Created before the panel so that it lies behind it; since the root is off, its fade first
    // runs when the window is shown.
    PanelBuilder::Scrim(w.root, "Backdrop")->Object().AddComponent<FadeInBlock>();
    w.window = PanelBuilder::Panel(w.root, name + "Window", size, RADIUS);
    w.window->colour = Palette::WINDOW;
    GameObject* o = &w.window->Object();
    // The title is centred, so the 140 is split evenly: a window 480 wide gives a title of 340
    // with 70 free on each side, the right one for the close button.
    UIText* heading =
        TextBuilder::Caption(o, "Title", title, TypeScale::WINDOW_TITLE, Vec2(size.x - TITLE_ROOM, TITLE_HEIGHT), Palette::GOLD);
    Anchoring::Place(heading, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -TITLE_INSET));
    w.closeBtn = ButtonBuilder::Round(o, "closeBtn", IconKind::Close, CLOSE_SIZE, ButtonSkin::SECONDARY);
    Anchoring::Place(w.closeBtn, Vec2(1.0f), Vec2(1.0f), Vec2(-CLOSE_INSET));
    return w;
}

UIElement* GarageWindow::Body(const std::string& name, float inset) const {
    UIElement* body = ui::CreateRect(&window->Object(), name, Vec2(0.0f));
    // The top inset is HEADER instead of inset, which keeps the content below the title.
    body->StretchToParent({inset, inset, HEADER, inset});
    return body;
}
