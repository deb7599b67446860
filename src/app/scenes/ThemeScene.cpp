/*
 * Fills a scene with sample UI over a short stretch of day road, so that icons, text styles,
 * panels and buttons can be compared on one screen. The registered builder sets up the road and
 * camera first, then makes one screen canvas and passes its object as parent to three builders.
 * Those share no state; they only divide the screen between them by fixed offsets, the icon and
 * type panels hanging from the top edge and the buttons standing on the bottom one. Resizing one
 * block therefore means checking the offsets of its neighbours.
 */
#include "app/scenes/ThemeScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LookPresets.h"
#include "engine/render/ModelInstance.h"
#include "engine/ui/UI.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Icons.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

void BuildBackdrop() {
    LookPresets::Apply(RoadLook::Day);
    for (int i = 0; i < 3; ++i) {
        // The segments lie 50 apart, at z = -20, 30 and 80. A model that fails to load is skipped,
        // and the rest of the scene is still built.
        if (GameObject* road = ModelInstance::CreateFromContent("models/road_day.obj", "Road")) {
            road->GetTransform().SetPosition(Vec3(0.0f, 0.0f, -20.0f + 50.0f * static_cast<float>(i)));
        }
    }
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_TAG);
    cameraObject->GetTransform().SetPosition(Vec3(1.0f, 8.5f, -10.5f));
    cameraObject->GetTransform().SetRotation(math::FromEuler(27.0f, 0.0f, 0.0f));
    cameraObject->AddComponent<Camera>()->clearColour = LookPresets::Get(RoadLook::Day).clearColour;
}

void BuildIcons(GameObject* root) {
    UIImage* panel = PanelBuilder::Panel(root, "IconPanel", Vec2(500.0f, 290.0f));
    Anchoring::Place(panel, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -40.0f));
    constexpr int COLUMNS = 6;
    // Runs over the enum up to Count, so a new icon kind placed before Count shows up here without
    // a change. The panel has height for three rows, 18 icons: a fourth row would be centred at y
    // = -181, past the panel's lower edge at -145.
    for (int k = 0; k < static_cast<int>(IconKind::Count); ++k) {
        const auto kind = static_cast<IconKind>(k);
        // Cells are 82 wide and 92 high, filled row by row: k = 7 is column 1 of row 1, so x =
        // -123 and y = 3.
        const float x = -205.0f + 82.0f * static_cast<float>(k % COLUMNS);
        const float y = 95.0f - 92.0f * static_cast<float>(k / COLUMNS);
        UIImage* icon = Icons::Create(&panel->Object(), Icons::Name(kind), kind, 48.0f);
        Anchoring::Place(icon, Vec2(0.5f), Vec2(0.5f), Vec2(x, y));
        UIText* label = TextBuilder::Caption(&panel->Object(), "Label", Icons::Name(kind), TypeScale::CAPTION - 2.0f,
                                             Vec2(80.0f, 20.0f), Palette::TEXT_DIM);
        Anchoring::Place(label, Vec2(0.5f), Vec2(0.5f), Vec2(x, y - 36.0f));
    }
}

void BuildType(GameObject* root) {
    UIImage* panel = PanelBuilder::Panel(root, "TypePanel", Vec2(500.0f, 230.0f));
    // The icon panel starts 40 below the top and is 290 high, so it ends at 330; starting at 350
    // leaves a gap of 20.
    Anchoring::Place(panel, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -350.0f));
    GameObject* p = &panel->Object();
    Anchoring::Place(TextBuilder::Title(p, "Title", "Level complete", Vec2(460.0f, 50.0f)), Vec2(0.5f, 1.0f),
                     Vec2(0.5f, 1.0f), Vec2(0.0f, -16.0f));
    UIImage* pill = PanelBuilder::Inset(p, "Pill", Vec2(220.0f, 64.0f));
    Anchoring::Place(pill, Vec2(0.5f), Vec2(0.5f), Vec2(-110.0f, 8.0f));
    Anchoring::Place(Icons::Create(&pill->Object(), "Diamond", IconKind::Diamond, 52.0f), Vec2(0.0f, 0.5f),
                     Vec2(0.0f, 0.5f), Vec2(8.0f, 0.0f));
    // The icon ends 60 from the pill's left edge and this box starts at 220 - 14 - 140 = 66, so a
    // longer number needs a wider pill.
    Anchoring::Place(TextBuilder::Number(&pill->Object(), "Count", "+350", TypeScale::NUMBER, Vec2(140.0f, 50.0f)),
                     Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-14.0f, 0.0f));
    UIImage* cards = PanelBuilder::Inset(p, "Cards", Vec2(190.0f, 64.0f));
    Anchoring::Place(cards, Vec2(0.5f), Vec2(0.5f), Vec2(130.0f, 8.0f));
    Anchoring::Place(Icons::Create(&cards->Object(), "Card", IconKind::Card, 52.0f), Vec2(0.0f, 0.5f),
                     Vec2(0.0f, 0.5f), Vec2(8.0f, 0.0f));
    Anchoring::Place(TextBuilder::Number(&cards->Object(), "Count", "+2", TypeScale::NUMBER, Vec2(110.0f, 50.0f),
                                         Palette::TEXT),
                     Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-14.0f, 0.0f));
    Anchoring::Place(TextBuilder::Body(p, "Body", "Escaped the police: diamonds doubled", Vec2(460.0f, 56.0f)),
                     Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 14.0f));
}

void BuildButtons(GameObject* root) {
    UIButton* primary = ButtonBuilder::Primary(root, "Primary", "Collect");
    Anchoring::Place(primary, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 200.0f));
    UIButton* withIcon = ButtonBuilder::Primary(root, "WithIcon", "Double it");
    ButtonBuilder::AddIcon(withIcon, IconKind::Play);
    Anchoring::Place(withIcon, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 296.0f));
    UIButton* secondary = ButtonBuilder::Secondary(root, "Secondary", "No, thanks", Vec2(240.0f, 68.0f));
    // The pair shares a row: this one spans x = -242 to -2 and the disabled one 22 to 222.
    Anchoring::Place(secondary, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(-122.0f, 110.0f));
    UIButton* disabled = ButtonBuilder::Secondary(root, "Disabled", "Disabled", Vec2(200.0f, 68.0f));
    disabled->SetInteractable(false);
    Anchoring::Place(disabled, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(122.0f, 110.0f));
    const IconKind round[] = {IconKind::Pause, IconKind::Restart, IconKind::Home, IconKind::Gear};
    // The bound must match the length of the array above. The buttons are centred at x = -150,
    // -50, 50 and 150.
    for (int i = 0; i < 4; ++i) {
        UIButton* b = ButtonBuilder::Round(root, std::string(Icons::Name(round[i])) + "Btn", round[i]);
        Anchoring::Place(b, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(-150.0f + 100.0f * static_cast<float>(i), 20.0f));
    }
}

}  // namespace

void RegisterThemeScene() {
    SceneManager::Register("Theme", [] {
        BuildBackdrop();
        Canvas* canvas = ui::CreateCanvas("Theme", CanvasMode::Screen);
        BuildIcons(&canvas->Object());
        BuildType(&canvas->Object());
        BuildButtons(&canvas->Object());
    });
}
