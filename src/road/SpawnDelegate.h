#pragma once
// The spawner's callback for newly created traffic: a list of cars and the
// direction they drive. The handler given at construction stays for the
// delegate's life; further listeners subscribe and keep their Connection.
#include <vector>

#include "foundation/Signal.h"
#include "vehicles/DriveDirection.h"

class Car;

class SpawnDelegate : public Signal<const std::vector<Car*>&, DriveDirection> {
public:
    SpawnDelegate() = default;
    explicit SpawnDelegate(Handler first) { SubscribeForever(std::move(first)); }
};
