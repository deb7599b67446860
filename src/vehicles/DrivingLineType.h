#pragma once
// The lane a car drives in or towards. Right is centred at x = ROAD_RIGHT_X,
// Left at x = ROAD_LEFT_X.
enum class DrivingLineType {
    Right = 0,  // the own lane
    Left = 1,   // the oncoming lane
};
