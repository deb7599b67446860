#pragma once
// A short message over the player car on the HUD canvas, where the eye is:
// it pops in just above the car and rides with it for `holdTime`, then
// either flies to a HUD element (the first of `flyTo` shown: the running
// total), shrinking as it goes, or sinks and fades where it stands. It
// destroys itself at the end; a pop that lands on an element gives it a
// little bump.
//
// Its object is a template clone with a UIGroup (its opacity). Everything
// it needs is found when the clone is made: the race's player car, and the
// target element by name under the canvas when the flight starts (the top
// centre of the screen when there is none). All of it runs on scaled time,
// so a paused race holds it still.
//
// Over the car it stands at the car's point as the main camera sees it
// (like UIWorldFollow), but kept whole on the screen: a car at the road's
// edge still shows its pop in full. While that point is behind the camera
// the pop is hidden.
//
// Lifecycle:
//   OnCreate      once, when the clone is made: finds the car, pops in and
//                 starts the hold.
//   OnLateUpdate  each frame after the camera moved: stands over the car
//                 while held or fading.
//   Leave()       cuts the hold short (a newer pop takes the car's place).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class UIElement;
class UIGroup;
}  // namespace engine

class CarPop : public engine::ComponentOf<CarPop> {
public:
    enum class Phase { Hold, Fly, Fade };

    static constexpr float FALLBACK_FROM_TOP = 90.0f;  // canvas units: the flight's end with no target
    static constexpr float SCREEN_MARGIN = 8.0f;       // canvas units kept clear at the screen's sides
    static constexpr float BUMP_SCALE = 1.12f;         // the landing's bump of the target, there and back
    static constexpr float BUMP_TIME = 0.07f;
    static constexpr float HOLD_TIME = 0.6f;  // the default hold and flight, which the running total waits for
    static constexpr float FLY_TIME = 0.45f;

    float popFrom = 0.35f;     // scale at the start of the pop-in
    float popTime = 0.18f;     // seconds, to full size
    float holdTime = HOLD_TIME;  // seconds over the car
    float rise = 26.0f;        // canvas units risen while held
    float shake = 0.0f;        // canvas units of sideways shake while held, dying away
    float flyTime = FLY_TIME;    // seconds to the target
    float flyScale = 0.4f;     // scale on arrival
    float fadeTime = 0.35f;    // seconds, fading in place
    float sink = 18.0f;        // canvas units sunk while fading in place
    std::vector<std::string> flyTo;  // elements flown to, the first shown one; empty: fade in place
    engine::Vec3 worldOffset{0.0f, 1.4f, 0.0f};  // over the car's origin
    engine::Vec2 screenOffset{0.0f, 58.0f};      // canvas units, from that point

    void OnCreate() override;
    void OnLateUpdate() override;

    void Leave();
    Phase CurrentPhase() const { return m_phase; }

private:
    void PlaceOverCar();
    engine::Vec2 KeptOnScreen(engine::Vec2 px, float scale) const;
    void Hold(float progress);
    void StartFly();
    void Fly(float progress);
    void StartFade();
    void Fade(float progress);
    engine::Vec2 FlightEnd();
    void Land();

    Phase m_phase = Phase::Hold;
    float m_progress = 0.0f;
    engine::Vec2 m_offset{0.0f};  // canvas units over the car's point, as held
    engine::Vec2 m_flyFrom{0.0f};
    engine::Vec2 m_flyTo{0.0f};
    engine::UIElement* m_rect = nullptr;
    engine::UIGroup* m_group = nullptr;
    engine::Ref<engine::GameObject> m_car;
    engine::Ref<engine::GameObject> m_target;  // flown to; empty when flying to the fallback point
    engine::Tween m_pop;
    engine::Tween m_tween;
};
