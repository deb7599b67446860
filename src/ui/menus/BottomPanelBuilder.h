#pragma once
// Builds the bottom of the garage: the dock with the scrolling car list,
// and under it the slot of the main button, which shows one of the level
// button ("StartBtn"), the unlock button ("UnlockBtn") and the progress
// towards the car's price ("GemProgressBtn", a tap on it says what is missing).
namespace engine {
class GameObject;
}
class BottomPanel;
class MainSceneUI;

class BottomPanelBuilder {
public:
    // The dock and the slot, in this order, under `column` (a vertical layout group).
    static BottomPanel* Build(engine::GameObject* column, MainSceneUI* screen);

private:
    static void StartButton(engine::GameObject* slot, BottomPanel* panel);
    static void UnlockButton(engine::GameObject* slot, BottomPanel* panel);
    static void LevelStars(engine::GameObject* slot, BottomPanel* panel);
    static void StarsTotal(engine::GameObject* slot, BottomPanel* panel);
    static void GemProgress(engine::GameObject* slot, BottomPanel* panel);
};
