/*
 * Builds a pill holding a number and its unit, then rewrites the number each frame from the player
 * car's speed. Build reads the setting once and stores the unit in the component; OnUpdate works
 * from that stored unit and leaves the conversion to Text.
 */
#include "ui/race/SpeedReadout.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "race/GameManager.h"
#include "race/RaceView.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/TextBuilder.h"
#include "vehicles/CarPlayer.h"

using namespace engine;

namespace {

constexpr Vec2 PILL{150.0f, 62.0f};
constexpr Vec2 MARGIN{20.0f, 40.0f};  // from the bottom-right corner, clear of a tall phone's bottom 3 %

}  // namespace

SpeedReadout* SpeedReadout::Build(GameObject& hud, bool loginScene) {
    const SetModel::SpeedReadout unit = SetModel::Instance().SpeedShown();
    if (loginScene || unit == SetModel::SpeedReadout::Off) return nullptr;
    UIImage* pill = PanelBuilder::Inset(&hud, "SpeedReadout", PILL);
    pill->catchesPointer = false;
    pill->colour = Palette::WithAlpha(Palette::PANEL, 0.8f);
    Anchoring::Place(pill, Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(-MARGIN.x, MARGIN.y));
    GameObject* p = &pill->Object();
    // Number and unit share the pill's width of 150: 6 of margin, 86 for the number, 50 for the
    // unit and 6 of margin leave a gap of 2, so widening either one needs a wider pill.
    UIText* number = TextBuilder::Number(p, "speedTxt", "0", TypeScale::NUMBER, Vec2(86.0f, 52.0f), Palette::TEXT);
    number->alignX = TextAlignX::Right;
    Anchoring::Place(number, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(6.0f, 0.0f));
    UIText* unitTxt = TextBuilder::Caption(p, "unitTxt", UnitName(unit), 18.0f, Vec2(50.0f, 30.0f));
    Anchoring::Place(unitTxt, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-6.0f, -4.0f));
    p->SetActive(false);  // created with its fields set
    auto* readout = p->AddComponent<SpeedReadout>();
    readout->unit = unit;
    readout->speedTxt = number;
    p->SetActive(true);
    return readout;
}

const char* SpeedReadout::UnitName(SetModel::SpeedReadout unit) { return unit == SetModel::SpeedReadout::Mph ? "mph" : "km/h"; }

// The sign is dropped, so a negative speed reads as a positive one, and lround takes the nearest
// whole unit: 15 m/s gives 54 in km/h, and 33.55 in mph, shown as 34.
std::string SpeedReadout::Text(float metresPerSecond, SetModel::SpeedReadout unit) {
    const float factor = unit == SetModel::SpeedReadout::Mph ? MPH_PER_MS : KMH_PER_MS;
    return std::to_string(static_cast<int>(std::lround(std::abs(metresPerSecond) * factor)));
}

// Without a manager, a race or a player car the last text stays as it was.
void SpeedReadout::OnUpdate() {
    GameManager* manager = GameManager::Instance();
    RaceView* game = manager ? manager->GetGame() : nullptr;
    const CarPlayer* player = game ? game->Player() : nullptr;
    UIText* text = speedTxt.Get();
    if (player && text) text->SetText(Text(player->Speed(), unit));
}
