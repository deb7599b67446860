#pragma once
// The start of a race: "3", "2", "1" and "GO" in big type over the road,
// STEP seconds each, while the player car waits on the verge; at "GO" the car
// sets off (the whole count reads in under two seconds). It counts in game
// time, so a pause holds it and a headless race counts the same. The start
// screen's background race has none.
//
// Lifecycle:
//   OnCreate  holds the race's player car (CarPlayer::HoldStart) before the
//             first physics step; its start-off waits for "GO".
//   OnStart   starts the count, a routine: each step shows its text with a
//             pop and waits STEP; "GO" releases the car, then fades out and
//             the countdown's object goes inactive.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

class StartCountdown : public engine::ComponentOf<StartCountdown> {
public:
    static constexpr float STEP = 0.45f;      // seconds per step
    static constexpr float POP_SCALE = 1.6f;  // a step's text starts this big and settles to 1
    static constexpr float POP_TIME = 0.2f;
    static constexpr float GO_SHOW_TIME = 0.3f;   // "GO" stays, then fades over FADE_TIME
    static constexpr float FADE_TIME = 0.2f;
    static constexpr std::array<const char*, 4> STEPS{"3", "2", "1", "GO"};

    engine::Ref<engine::UIText> countTxt;

    // The countdown under the HUD canvas `hud`; none (null) for the start screen's race.
    static StartCountdown* Build(engine::GameObject& hud, bool loginScene);

    void OnCreate() override;
    void OnStart() override;

    // The step now showing (0 to 3), -1 before the first and after "GO" has gone.
    int Step() const { return m_step; }

private:
    engine::Routine Count();
    void Show(int step);

    int m_step = -1;
};
