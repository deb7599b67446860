#pragma once
// Builds the race's feedback by the player car, in a full-screen layer of
// the HUD canvas ("Feedback") that lies over the widgets and under the
// panels and lets the pointer through:
//   "OvertakePop"   template of an overtake's pay and combo (OvertakePops),
//                   flying to the running total ("scoreTxt" in "ScoreView")
//   "BrokenStreak"  template of the broken-streak effect, the overtake
//                   sign's BrokenEffPrefab: a cracked red ring and "Streak
//                   lost" shaking over the car
//   "HitFlash"      the red edge flash of a hit (HitFlash), hidden between hits
namespace engine {
class GameObject;
}

class RaceFeedback {
public:
    // The layer, with its OvertakePops and HitFlash, under the canvas root.
    static engine::GameObject* Build(engine::GameObject* canvas);
    static engine::GameObject* BrokenStreakTemplate();
};
