#pragma once
// Builds the race's three panels under the HUD canvas, each a full-screen
// object named after its class that dims the race behind it and is created
// hidden: "PausePanel" (continueBtn, restartBtn, menuBtn), "SuccessPanel"
// (doubleRewardBtn, collectBtn, menuBtn, diamondTxt, cardRewardTxt,
// escapeDoubleTips) and "FailedPanel" (continueBtn, restartBtn, menuBtn,
// Cd1, Cd2, cdTxt).
namespace engine {
class GameObject;
}
class FailedPanel;
class PausePanel;
class SuccessPanel;

class RacePanels {
public:
    static PausePanel* BuildPause(engine::GameObject* canvas);
    static SuccessPanel* BuildSuccess(engine::GameObject* canvas);
    static FailedPanel* BuildFailed(engine::GameObject* canvas);
};
