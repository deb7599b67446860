#pragma once
// The optional speed read-out of the race: the player car's speed in km/h
// or mph in a small pill at the bottom right, as the player's setting
// (SetModel::SpeedShown) asks; off by default, and never on the start
// screen's race. It only shows, so headless runs skip it.
//
// Lifecycle:
//   OnUpdate  each frame: the player car's speed, whole units, into speedTxt.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/SetModel.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

class SpeedReadout : public engine::ComponentOf<SpeedReadout> {
public:
    static constexpr float KMH_PER_MS = 3.6f;
    static constexpr float MPH_PER_MS = 2.236936f;

    SetModel::SpeedReadout unit = SetModel::SpeedReadout::Kmh;
    engine::Ref<engine::UIText> speedTxt;

    SpeedReadout() { MarkVisualOnly(); }

    // The read-out under the HUD canvas `hud`, when the setting asks for one
    // and this is a race; null otherwise.
    static SpeedReadout* Build(engine::GameObject& hud, bool loginScene);
    // `metresPerSecond` in whole `unit`s, as shown: "54".
    static std::string Text(float metresPerSecond, SetModel::SpeedReadout unit);
    static const char* UnitName(SetModel::SpeedReadout unit);

    void OnUpdate() override;
};
