#pragma once
// Stops a sideways drift after a lane change; the player and police cars
// share it. Its reference line is x = 0, the road's centre line, not the lane
// centre: `lineX` is never assigned. It steers against a drift away from that
// line and finishes (handing over to the driving action) as soon as the car
// is not drifting away from it.
#include "ai/CarActionBase.h"
#include "ai/LaneSteering.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"

template <class Tag, class CarType>
class AdjustActionBase : public CarActionBase<Tag, CarType> {
public:
    static constexpr float PREPARE_STEER = 5.0f;
    static constexpr float TOLERANCE = 0.01f;
    static constexpr float LOOK_AHEAD = 100.0f;

    using CarActionBase<Tag, CarType>::CarActionBase;

    void Prepare() override {
        drivingTrackSide = this->m_car->DrivingOnTrack();
        this->m_car->UpdateSteer(drivingTrackSide == 1 ? -PREPARE_STEER : PREPARE_STEER);
    }

    void Update() override {
        CarType* car = this->m_car;
        const float a = LaneSteering::HeadingMeasure(*car);
        const float x = car->Position().x;
        const float angle = engine::math::Angle(engine::Vec3(lineX - x, 0.0f, LOOK_AHEAD), engine::Vec3(0, 0, 1));
        const engine::RigidBody* body = car->Rigid();
        const float vx = body ? body->Velocity().x : 0.0f;
        float steer = 0.0f;
        if (x < lineX - TOLERANCE && vx < 0.0f) {
            steer = angle - a;
        } else if (x > lineX + TOLERANCE && vx > 0.0f) {
            steer = -a - angle;
        } else {
            this->SetFinished(true);
            car->DriveNormal();
            return;
        }
        car->UpdateSteer(steer);
    }

    bool Replace(const IAction& act) override {
        (void)act;
        return true;
    }

    bool reacted = false;  // never read
    int drivingTrackSide = 0;
    float lineX = 0.0f;  // never set
};
