/*
 * Creates images through engine::ui::CreateImage and then sets their style fields from the
 * palette.
 */
#include "ui/theme/PanelBuilder.h"

#include "engine/ui/UIElement.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "ui/theme/Palette.h"

using engine::Vec2;

engine::UIImage* PanelBuilder::Panel(engine::GameObject* parent, const std::string& name, Vec2 size, float radius) {
    engine::UIImage* p = engine::ui::CreateImage(parent, name, size, Palette::PANEL, radius);
    p->gradient = true;
    // Shade leaves alpha alone, so the panel darkens towards the bottom without changing its
    // opacity.
    p->gradientBottom = Palette::Shade(Palette::PANEL, 0.7f);
    p->outlineWidth = 1.5f;
    p->outlineColour = Palette::PANEL_RIM;
    p->shadow = true;
    p->shadowOffset = Vec2(0.0f, -4.0f);
    p->shadowSoftness = 12.0f;
    return p;
}

engine::UIImage* PanelBuilder::Inset(engine::GameObject* parent, const std::string& name, Vec2 size) {
    // Half the height as radius makes the ends semicircles: 40 high gives 20.
    engine::UIImage* p = engine::ui::CreateImage(parent, name, size, Palette::PANEL_INSET, size.y * 0.5f);
    p->outlineWidth = 1.0f;
    p->outlineColour = Palette::WithAlpha(Palette::PANEL_RIM, 0.08f);
    return p;
}

engine::UIImage* PanelBuilder::Scrim(engine::GameObject* parent, const std::string& name) {
    // The zero size is only a start; StretchToParent below makes the scrim cover its parent.
    engine::UIImage* s = engine::ui::CreateImage(parent, name, Vec2(0.0f), Palette::SCRIM);
    s->GetComponent<engine::UIElement>()->StretchToParent();
    return s;
}
