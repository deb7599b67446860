#include "ui/race/CarPop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIModule.h"
#include "race/GameManager.h"
#include "race/RaceView.h"
#include "vehicles/CarPlayer.h"

using engine::Tween;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float SHAKES = 3.0f;  // sideways swings over the hold

}  // namespace

void CarPop::OnCreate() {
    m_rect = GetComponent<engine::UIElement>();
    m_group = GetComponent<engine::UIGroup>();
    RaceView* game = GameManager::Instance()->GetGame();
    if (CarPlayer* player = game ? game->Player() : nullptr) m_car = &player->Object();
    m_offset = screenOffset;
    GetTransform().SetLocalScale(Vec3(popFrom));
    m_pop = Tween::Scale(GetTransform(), 1.0f, popTime).SetEase(engine::Ease::OutBack).SetTarget(this);
    m_tween = Tween::To<float>([this] { return m_progress; }, [this](float p) { Hold(p); }, 1.0f, holdTime)
                  .SetEase(engine::Ease::Linear)
                  .SetTarget(this)
                  .OnComplete([this] { Leave(); });
    PlaceOverCar();
}

void CarPop::OnLateUpdate() {
    if (m_phase != Phase::Fly) PlaceOverCar();
}

void CarPop::Leave() {
    if (m_phase != Phase::Hold) return;
    m_tween.Kill();
    if (flyTo.empty()) {
        StartFade();
    } else {
        StartFly();
    }
}

void CarPop::PlaceOverCar() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!m_rect) return;
    bool shown = false;
    if (camera && m_car) {
        const Vec3 viewport = camera->WorldToViewportPoint(m_car->GetTransform().Position() + worldOffset);
        if (viewport.z > camera->nearClip) {
            const engine::Canvas* canvas = m_rect->GetCanvas();
            const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
            const Vec2 px = Vec2(viewport) * engine::UIModule::CurrentScreenSize() + m_offset * scale;
            m_rect->SetScreenPosition(KeptOnScreen(px, scale));
            shown = true;
        }
    }
    m_rect->SetHidden(!shown);
}

// Moves a pivot point (pixels) so that the whole rectangle, at full size,
// lies inside the screen less the margin (full size, so that the pop-in
// does not slide it).
Vec2 CarPop::KeptOnScreen(Vec2 px, float scale) const {
    const Vec2 screen = engine::UIModule::CurrentScreenSize();
    const Vec2 size = m_rect->Size() * scale;
    const Vec2 pivot = m_rect->Pivot();
    const float margin = SCREEN_MARGIN * scale;
    const Vec2 low = size * pivot + Vec2(margin);
    const Vec2 high = screen - size * (Vec2(1.0f) - pivot) - Vec2(margin);
    if (high.x < low.x || high.y < low.y) return px;  // larger than the screen: leave it centred on the car
    return Vec2(std::clamp(px.x, low.x, high.x), std::clamp(px.y, low.y, high.y));
}

// Rises with an out-quad (quick, then settling) and shakes, the swings dying away.
void CarPop::Hold(float progress) {
    m_progress = progress;
    const float settle = 1.0f - (1.0f - progress) * (1.0f - progress);
    const float swing = shake * std::sin(progress * SHAKES * 2.0f * engine::math::PI) * (1.0f - progress);
    m_offset = screenOffset + Vec2(swing, rise * settle);
}

// Takes off from where the car held it; a pop the camera could not see has
// nowhere to fly from and goes at once.
void CarPop::StartFly() {
    m_phase = Phase::Fly;
    m_pop.Kill();
    if (!m_rect || m_rect->IsHidden()) {
        engine::GameObject::Destroy(&Object());
        return;
    }
    m_flyFrom = m_rect->ScreenPosition();
    m_flyTo = FlightEnd();
    m_progress = 0.0f;
    m_tween = Tween::To<float>([this] { return m_progress; }, [this](float p) { Fly(p); }, 1.0f, flyTime)
                  .SetEase(engine::Ease::InQuad)
                  .SetTarget(this)
                  .OnComplete([this] { Land(); });
}

// Speeds up towards the total, shrinking; fades over the last third.
void CarPop::Fly(float progress) {
    m_progress = progress;
    if (m_rect) m_rect->SetScreenPosition(m_flyFrom + (m_flyTo - m_flyFrom) * progress);
    GetTransform().SetLocalScale(Vec3(engine::math::Lerp(1.0f, flyScale, progress)));
    if (m_group) m_group->alpha = progress < 2.0f / 3.0f ? 1.0f : 3.0f * (1.0f - progress);
}

// A bump of the target at rest (one still bumping or animated by its own
// view is left alone), then the pop goes.
void CarPop::Land() {
    if (engine::GameObject* target = m_target.Get()) {
        engine::Transform& t = target->GetTransform();
        if (t.LocalScale() == Vec3(1.0f)) {
            Tween::Scale(t, BUMP_SCALE, BUMP_TIME).SetLoops(2, engine::LoopType::Yoyo).SetTarget(target);
        }
    }
    engine::GameObject::Destroy(&Object());
}

void CarPop::StartFade() {
    m_phase = Phase::Fade;
    m_progress = 0.0f;
    m_tween = Tween::To<float>([this] { return m_progress; }, [this](float p) { Fade(p); }, 1.0f, fadeTime)
                  .SetTarget(this)
                  .OnComplete([this] { engine::GameObject::Destroy(&Object()); });
}

void CarPop::Fade(float progress) {
    m_progress = progress;
    if (m_group) m_group->alpha = 1.0f - progress;
    m_offset = screenOffset + Vec2(0.0f, rise - sink * progress);
}

// The centre of the first target element shown, in screen pixels, or the
// top centre of the screen when the HUD shows none.
Vec2 CarPop::FlightEnd() {
    const engine::Canvas* canvas = m_rect ? m_rect->GetCanvas() : nullptr;
    for (const std::string& name : flyTo) {
        engine::GameObject* target = canvas ? canvas->Object().FindDescendant(name) : nullptr;
        auto* rect = target && target->ActiveInHierarchy() ? target->GetComponent<engine::UIElement>() : nullptr;
        if (!rect) continue;
        m_target = target;
        return engine::ui::Apply(rect->ToScreen(), rect->Rect().Center());
    }
    const Vec2 screen = engine::UIModule::CurrentScreenSize();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return Vec2(screen.x * 0.5f, screen.y - FALLBACK_FROM_TOP * scale);
}
