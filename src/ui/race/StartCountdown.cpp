/*
 * Holds the player car when the component is created, then runs one routine that shows the steps,
 * releases the car with the last of them and hides the object. The car is looked up afresh for the
 * hold and for the release, so no pointer to it is kept across the waits, and a missing car leaves
 * the count running.
 */
#include "ui/race/StartCountdown.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITween.h"
#include "race/GameManager.h"
#include "race/RaceView.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/Palette.h"
#include "ui/theme/TextBuilder.h"
#include "vehicles/CarPlayer.h"

using namespace engine;

namespace {

constexpr float TEXT_SIZE = 132.0f;
constexpr Vec2 TEXT_BOX{420.0f, 170.0f};
constexpr float HEIGHT = 0.62f;  // of the screen, from the bottom: over the road ahead of the car

// Null when the manager, the race or its player car is missing; callers must check.
CarPlayer* RacePlayer() {
    GameManager* manager = GameManager::Instance();
    RaceView* game = manager ? manager->GetGame() : nullptr;
    return game ? game->Player() : nullptr;
}

}  // namespace

StartCountdown* StartCountdown::Build(GameObject& hud, bool loginScene) {
    if (loginScene) return nullptr;
    UIElement* area = ui::CreateRect(&hud, "StartCountdown", TEXT_BOX);
    Anchoring::Place(area, Vec2(0.5f, HEIGHT), Vec2(0.5f), Vec2(0.0f));
    GameObject* object = &area->Object();
    UIText* text = TextBuilder::Caption(object, "countTxt", "", TEXT_SIZE, TEXT_BOX);
    text->outlineWidth = 8.0f;
    text->catchesPointer = false;
    object->SetActive(false);  // created with its field set
    auto* countdown = object->AddComponent<StartCountdown>();
    countdown->countTxt = text;
    object->SetActive(true);
    return countdown;
}

void StartCountdown::OnCreate() {
    if (CarPlayer* player = RacePlayer()) player->HoldStart();
}

void StartCountdown::OnStart() { StartRoutine(Count()); }

// Three steps of 0.45 s put the release at 1.35 s; 0.3 s of showing and 0.2 s of fading end the
// routine at 1.85 s.
Routine StartCountdown::Count() {
    for (int step = 0; step + 1 < static_cast<int>(STEPS.size()); ++step) {
        Show(step);
        co_await WaitForSeconds{STEP};
    }
    Show(static_cast<int>(STEPS.size()) - 1);
    // A car that has already started is left alone, so its start-off isn't triggered a second
    // time.
    if (CarPlayer* player = RacePlayer(); player && !player->Started()) player->DriveStartOff();
    co_await WaitForSeconds{GO_SHOW_TIME};
    if (UIText* text = countTxt.Get()) UITween::Fade(*text, 0.0f, FADE_TIME);
    co_await WaitForSeconds{FADE_TIME};
    m_step = -1;
    Object().SetActive(false);
}

// The step is recorded even when the text is gone, so Step() keeps following the count. The pop
// takes 0.2 s and has settled before the next step at 0.45 s.
void StartCountdown::Show(int step) {
    m_step = step;
    UIText* text = countTxt.Get();
    if (!text) return;
    const bool go = step + 1 == static_cast<int>(STEPS.size());
    text->SetText(STEPS[static_cast<std::size_t>(step)]);
    text->colour = go ? Palette::SUCCESS : Palette::TEXT;
    Transform& t = text->GetTransform();
    t.SetLocalScale(Vec3(POP_SCALE));
    Tween::Scale(t, 1.0f, POP_TIME);
}
