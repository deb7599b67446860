#pragma once
// Base of every concrete driving action: the car it drives, given at construction.
#include "ai/AbstractAction.h"

class Car;

template <class T, class CarType = Car>
class CarActionBase : public AbstractAction<T> {
public:
    explicit CarActionBase(CarType* car) : m_car(car) {}
    CarType* car() const { return m_car; }

protected:
    CarType* m_car;
};
