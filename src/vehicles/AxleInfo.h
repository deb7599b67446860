#pragma once
// One axle of a car: its two wheels and whether it drives (and brakes) and steers.
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"

struct AxleInfo {
    engine::Ref<engine::WheelCollider> leftCollider;
    engine::Ref<engine::WheelCollider> rightCollider;
    bool motor = false;     // motor and brake torque go to this axle
    bool steering = false;  // the steering angle goes to this axle
};
