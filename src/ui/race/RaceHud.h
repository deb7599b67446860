#pragma once
// Builds a race scene's HUD canvas ("HUD") in code: the health bar, the
// progress bar to the finish, the pause button ("pauseBtn"), the overtake
// sign, the bonus diamond counter, the police marker, the feedback by the
// car (RaceFeedback) and, over them, the pause, success and failure panels
// (RacePanels), all wired into a GameUI
// on the canvas. The widgets let the pointer through: only buttons catch
// it, so a press anywhere else still steers the car.
//
// Objects are named after their fields ("Overtake", "GemsView",
// "HealthIndicator", "DistanceIndicator", "chaseEff"), so that scripts and
// tests find them by name. Build it after the race controller exists.
class GameUI;

class RaceHud {
public:
    static GameUI* Build();
};
