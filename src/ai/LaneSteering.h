#pragma once
// Measures shared by the lane-change and straightening actions of the
// player and police cars.
class Car;

class LaneSteering {
public:
    // The y component of the body's rotation quaternion times 57.29578: about
    // half the yaw in degrees for small angles. The lane-change law damps the
    // swing with it (steer ... - 2a), so it is kept exactly as this measure,
    // not replaced by the yaw itself.
    static float HeadingMeasure(const Car& car);
};
