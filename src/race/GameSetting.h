#pragma once
// The race scene's shared effect and car templates, filled by the scene's
// builder and read by the race controller and the cars.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SkidMarks.h"

namespace engine {
class GameObject;
}

struct GameSetting {
    engine::Ref<engine::GameObject> contactSparkle;           // spark effect at car contacts
    engine::Ref<engine::GameObject> smokeEff;                 // smoke of a damaged car
    std::vector<engine::Ref<engine::GameObject>> policeCars;  // one is chosen at random on chase levels
    engine::Ref<engine::SkidMarks> SkidmarksController;       // the skid-mark renderer shared by all cars
    engine::Ref<engine::GameObject> GemPrefab;                // gem placed along the road on bonus levels
    engine::Ref<engine::GameObject> CloseOvertakePrefab;      // floating reward label of a close pass
};
