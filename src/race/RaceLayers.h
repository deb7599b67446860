#pragma once
// Physics layers of a race. Gems reach the player car only.
struct RaceLayers {
    static constexpr int GROUND = 8;
    static constexpr int CARS = 9;
    static constexpr int PLAYER = 10;
    static constexpr int GEM = 11;
};
