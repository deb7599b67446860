#pragma once
// Renders the pictures the menus show from the game's own models and road
// looks, offscreen: one per car row for the garage's car list
// (CarImgs/carImg<id>.png) and one per level picture number of the level
// table for the loading screen (LevelImgs/levelImg<n>.png, the road look
// and view taken from the number). The build runs it into its picture
// folder; the game finds them there through ResManager.
#include <string>

class PictureMaker {
public:
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 272;

    // 0 when every picture was written, 1 (with a message) otherwise.
    static int Run(const std::string& folder);
};
