#pragma once
// Which way along the road a car travels.
enum class DriveDirection {
    Up = 0,    // the player's direction of travel, facing +z
    Down = 1,  // oncoming, facing -z
};
