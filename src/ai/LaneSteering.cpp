/*
 * Reads the heading from the physics body if there is one, otherwise from the car's transform.
 */
#include "ai/LaneSteering.h"

#include "engine/physics/RigidBody.h"
#include "vehicles/Car.h"

float LaneSteering::HeadingMeasure(const Car& car) {
    const engine::RigidBody* body = car.Rigid();
    const engine::Quat q = body ? body->GetTransform().Rotation() : car.GetTransform().Rotation();
    // A pure yaw of 10 degrees gives sin(5 degrees) x 57.29578, about 4.99.
    return q.y * 57.29578f;
}
