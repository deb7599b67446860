#pragma once
// The police car's decisions, once per frame while it chases. It drives at
// full power behind the player, overtakes traffic with the shared lane
// choice, swings into the player's lane when the player is the next car
// ahead, slows down behind traffic in the own lane, and drops back to a
// random distance when it has got ahead of the player or has just rammed it.
//
// Update, in order:
//   1. inert before the chase and once the player has finished
//   2. the player finished: brake, cut the engine, siren off, end call; done
//   3. defaults: target MaxSpeed, full torque
//   4. ahead of the player: drop-back mode, brake, ask for the drive-to-back
//   5. after a ram: drop-back mode with a longer distance
//   6. drop-back mode: crawl until the player leads by the drawn distance,
//      then back to plain driving; nothing else this frame
//   7. power fades above 60
//   8. lane choice (into the player's lane at once; otherwise at most every
//      11 frames)
//   9. straighten up when off track while plainly driving
//   10. following traffic in the own lane by distance band
//   11-13. apply brake, cap at the target speed, ease the torque in, apply
//   14. push forward when stuck against traffic at low speed
#include "ai/AIInterface.h"

class Car;
class CarCop;

class CopAI : public AIInterface {
public:
    static constexpr float FINISH_BRAKE = 10000.0f;
    static constexpr float AHEAD_DROP_MIN = 20.0f;  // drop-back distance when it got ahead
    static constexpr float AHEAD_DROP_MAX = 50.0f;
    static constexpr float RAM_DROP_MIN = 30.0f;    // drop-back distance after a ram
    static constexpr float RAM_DROP_MAX = 100.0f;
    static constexpr float AHEAD_BRAKE = 100000.0f;
    static constexpr float AHEAD_BRAKE_GAP = -50.0f;  // brakes when further ahead than this ...
    static constexpr float AHEAD_BRAKE_SPEED = 8.0f;  // ... or faster than this
    static constexpr float CRAWL_TORQUE = 3000.0f;
    static constexpr float FADE_SPEED = 60.0f;
    static constexpr int LANE_CHOICE_FRAMES = 10;
    static constexpr float TORQUE_EASE = 0.1f;
    static constexpr float ESCAPE_SPEED = 5.0f;
    static constexpr float ESCAPE_FORCE = 100000.0f;

    explicit CopAI(CarCop* car) : m_car(car) {}
    void Update() override;

    bool Reached() const { return m_reached; }
    bool DriveToBackMode() const { return m_driveToBack; }
    float DriveToBackDistance() const { return m_driveToBackDis; }

private:
    // What one frame decides.
    struct Drive {
        float target;  // T
        float motor;   // M
        float brake;   // B
    };

    bool HandleFinish();
    void CheckAhead(Drive& d, float v, float gap);
    void CheckRam();
    void DropBack(const Drive& d, float v, float gap);
    void ChooseLane(const Car* forward);
    void Straighten();
    void FollowTraffic(Drive& d, float v, const Car* forward);
    void Apply(Drive d);
    void Escape(float v);

    CarCop* m_car;
    bool m_reached = false;
    bool m_turnedLine = false;
    int m_turnLineCount = 0;
    bool m_driveToBack = false;
    float m_driveToBackDis = 0.0f;
};
