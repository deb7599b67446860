#pragma once
// Builds the garage's 3D row: one car on a turntable per car row, `SPACING`
// apart along x on a road turned to run along the row, each with its
// spinning padlock, and the camera looking at the first; and the swipe
// area over the screen that browses the row.
#include <string>

namespace engine {
class GameObject;
}
class GarageCar;
class MainScene;

class GarageDisplayBuilder {
public:
    static constexpr float SPACING = 7.0f;  // metres between cars along x

    // Returns the display's component.
    static MainScene* Build();
    static void SwipeArea(engine::GameObject* canvas, MainScene* display);

private:
    static void PlaceFloor(float length);
    static GarageCar* PlaceCar(int carId, float x);
    static void PlaceCamera(MainScene* display);
};
