/*
 * Lays out a fixed fan of transparent streaks around one point and animates them each frame. The
 * player car's speed gives a goal strength, which is smoothed and scales every streak's opacity,
 * while a running clock gives each streak its phase along its ray. Build sets the rotations once;
 * afterwards only position and opacity change.
 */
#include "ui/race/SpeedStreaks.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "race/GameManager.h"
#include "race/RaceView.h"
#include "ui/theme/Anchoring.h"
#include "vehicles/CarPlayer.h"

using namespace engine;
namespace math = engine::math;

namespace {

constexpr Vec2 VANISHING_POINT{0.5f, 0.72f};  // of the screen, from the bottom left: where the road meets the sky
constexpr Vec2 STREAK{110.0f, 4.0f};
constexpr float GOLDEN_ANGLE = 137.50776f;  // degrees: spreads the rays evenly without a pattern

// Build and Place both call this, so a streak's tilt matches its direction of travel. Streak 3
// lies at 412.52 - 360 = 52.52 degrees.
float RayAngle(int i) { return std::fmod(static_cast<float>(i) * GOLDEN_ANGLE, 360.0f); }
// Offsets the streaks in time so that they don't all set out together: streak 3 starts at the
// fraction of 1.854, which is 0.854.
float StartPhase(int i) { return std::fmod(static_cast<float>(i) * 0.618034f, 1.0f); }

}  // namespace

SpeedStreaks* SpeedStreaks::Build(GameObject& hud, bool loginScene) {
    if (loginScene) return nullptr;
    // A rectangle of no size: the streaks are anchored to it, so their positions count from the
    // vanishing point.
    UIElement* area = ui::CreateRect(&hud, "SpeedStreaks", Vec2(0.0f));
    Anchoring::Place(area, VANISHING_POINT, Vec2(0.5f), Vec2(0.0f));
    GameObject* object = &area->Object();
    object->SetSiblingIndex(0);  // under the HUD's widgets
    object->SetActive(false);  // created with its fields set
    auto* streaks = object->AddComponent<SpeedStreaks>();
    for (int i = 0; i < COUNT; ++i) {
        UIImage* streak = ui::CreateImage(object, "Streak" + std::to_string(i), STREAK, Vec4(1.0f, 1.0f, 1.0f, 0.0f), 2.0f);
        streak->catchesPointer = false;
        Anchoring::Place(streak, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
        streak->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, RayAngle(i)));
        streaks->streaks[static_cast<std::size_t>(i)] = streak;
    }
    object->SetActive(true);
    return streaks;
}

// Linear between the two speeds: 35.5 m/s gives 9.5 / 19 = 0.5.
float SpeedStreaks::Strength(float speed) { return math::Clamp((speed - FROM_SPEED) / (FULL_SPEED - FROM_SPEED), 0.0f, 1.0f); }

void SpeedStreaks::OnUpdate() {
    GameManager* manager = GameManager::Instance();
    RaceView* game = manager ? manager->GetGame() : nullptr;
    const CarPlayer* player = game ? game->Player() : nullptr;
    // With no player car or after the race is over the goal is 0, so the streaks fade out through
    // the smoothing and don't vanish at once.
    const float goal = player && !game->IsGameOver() ? Strength(player->Speed()) : 0.0f;
    m_strength = math::SmoothDamp(m_strength, goal, m_strengthVelocity, SMOOTH_TIME, Time::DeltaTime());
    m_time += Time::DeltaTime();
    for (int i = 0; i < COUNT; ++i) {
        const float phase = std::fmod(m_time / LIFE + StartPhase(i), 1.0f);
        // The sine is 0 at both ends of the phase, which hides the jump from the far end back to
        // the start. At full strength and phase 0.25 a streak is 350 units out with an opacity of
        // about 0.32.
        Place(i, phase, m_strength * MAX_ALPHA * std::sin(phase * math::PI));
    }
}

// Out along the ray as the phase runs from 0 to 1, brightest half way.
void SpeedStreaks::Place(int i, float phase, float alpha) {
    UIImage* streak = streaks[static_cast<std::size_t>(i)].Get();
    if (!streak) return;
    const float angle = RayAngle(i) * math::DEG2RAD;
    const float r = NEAR + (FAR - NEAR) * phase;
    Anchoring::Rect(streak)->SetAnchoredPosition(Vec2(std::cos(angle), std::sin(angle)) * r);
    streak->SetAlpha(alpha);
}
