#pragma once
// The garage scene "Main": the 3D car row under the display camera, and the
// garage screen over it. The screen's bottom is one column from the bottom
// edge up (the main button, the car list's dock, the upgrade panel), the
// currency bar runs along the top, and the missions, settings and nickname
// windows, the loading screen and the black transition lie over all.
namespace engine {
class GameObject;
}
class MainScene;
class MainSceneUI;

class GarageScreen {
public:
    static void Build();

private:
    static MainSceneUI* BuildScreen(MainScene* display);
    static void BottomColumn(engine::GameObject* canvas, MainSceneUI* screen);
    static void TransitionBlock(engine::GameObject* canvas, MainSceneUI* screen);
};
