#pragma once
// Builds the start screen over the race that drives itself behind it: a
// shade from the top edge holding the game's name and the tagline in a
// column, and the "Play" button ("loginBtn") above the bottom edge.
namespace engine {
class GameObject;
}

class StartScreen {
public:
    static void Build();

private:
    static void Title(engine::GameObject* canvas);
    static void PlayButton(engine::GameObject* canvas);
};
