#pragma once
// Moves the police car to the lane centre it was given (LineX when the
// action starts): steering proportional to the head's distance from the
// line, with a gain that falls with speed, damped by the heading and applied
// directly. Once within 0.5 and straight it finishes and either starts again
// (overshot by more than 0.5) or hands over to the adjust action.
//
// The steering law is shared with the drive-to-back action.
#include "ai/CarActionBase.h"

class CarCop;

class CopChangeLaneAction : public CarActionBase<CopChangeLaneAction, CarCop> {
public:
    static constexpr float PREPARE_STEER = 5.0f;
    static constexpr float ARRIVED = 0.5f;
    static constexpr float STRAIGHT = 1.0f;  // degrees of the heading measure
    static constexpr float MAX_STEER = 45.0f;

    using CarActionBase::CarActionBase;
    void Prepare() override;
    void Update() override;
    bool Replace(const IAction& act) override;

    // Steering gain at speed v; it has no lower bound.
    static float Gain(float v);
    // The steering towards `lineX` for heading measure `a`, within +-45.
    static float LaneSteer(const CarCop& car, float lineX, float a);
    // How far the head still has to go towards `lineX`, moving in `hDirection`.
    static float Remaining(float headX, float lineX, int hDirection);

    bool reacted = false;  // never read
    int hDirection = 0;    // -1: the head started right of the line, +1 left, 0 within 0.5
    float lineX = 0.0f;
};
