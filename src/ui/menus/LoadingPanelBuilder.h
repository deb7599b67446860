#pragma once
// Builds the garage's loading screen (hidden until a level starts): the
// level's picture and name, three road pictures (LevelLoading shows one),
// a tip, and the progress bar.
#include <array>

namespace engine {
class GameObject;
}
class LevelLoadingRoad;

class LoadingPanelBuilder {
public:
    static engine::GameObject* Build(engine::GameObject* canvas);

private:
    // A stylised road from one pin to the other; `bends` gives it a shape of its own.
    static LevelLoadingRoad* RoadPicture(engine::GameObject* parent, int index, const std::array<float, 4>& bends);
    static void ProgressBar(engine::GameObject* screen);
};
