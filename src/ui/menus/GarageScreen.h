#pragma once
// The garage scene "Main": the 3D car row under the display camera, and the
// garage screen over it. The screen's bottom is one column from the bottom
// edge up (the main button, the car list's dock, the upgrade panel), the
// currency bar runs along the top, and the missions, settings and nickname
// windows, the shortfall notice, the loading screen and the black
// transition lie over all.
namespace engine {
class GameObject;
}
class BottomPanel;
class CarUpgradePanel;
class MainScene;
class MainSceneUI;
class ShortfallNotice;
class TopPanel;

class GarageScreen {
public:
    static void Build();

private:
    static MainSceneUI* BuildScreen(MainScene* display);
    struct Column {
        CarUpgradePanel* upgrades = nullptr;
        BottomPanel* bottom = nullptr;
    };
    static Column BottomColumn(engine::GameObject* canvas, MainSceneUI* screen);
    // Under the currency bar, hidden until a purchase is tapped that the balance cannot pay.
    static ShortfallNotice* Notice(engine::GameObject* canvas, TopPanel* bar);
    static void TransitionBlock(engine::GameObject* canvas, MainSceneUI* screen);
};
