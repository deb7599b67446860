#pragma once
// Builds the race scenes "Track<resid>", one per road layout the level table
// uses: lights and look, ground, the road from its track file, the shared
// templates of the race (cars, police cars, sparks, smoke, skid marks, gem,
// close-pass label), the chase camera, and last the race controller, whose
// creation step then sets the race up.
#include <string>
#include <vector>

class Game;

class RaceScene {
public:
    // Registers "Track<resid>" for every resid of the shipped level table.
    static void RegisterAll();
    static std::string SceneName(int resid);
    // Builds the race of `resid` into the current (empty) scene; with
    // `loginScene` it is the start screen's background race (no outcome).
    static void Build(int resid, bool loginScene = false);
    static std::vector<int> Resids();
};
