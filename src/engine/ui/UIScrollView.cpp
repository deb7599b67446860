/*
 * Moves a content element inside a viewport. Drags, the per-frame glide and spring, and animated
 * scrolls all end in MoveContentTo, which shifts the content and reports the change. The position
 * is not stored here: it is read back each time as the content's bottom-left corner in the
 * viewport's frame, y up, and Range gives the limits for that corner. A drag builds up m_velocity,
 * which OnUpdate spends after release, so starting a drag or a scroll first clears the leftover
 * motion.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UILayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float STOP_SPEED = 1.0f;  // viewport units per second below which a glide stops

// Rubber band: the farther past the end, the less the content follows.
float Rubber(float overshoot, float viewSize) {
    // Guards the division below; a viewport without size gives no stretch.
    if (viewSize <= 0.0f) return 0.0f;
    const float k = std::abs(overshoot) * 0.55f / viewSize;
    // The result approaches viewSize but never reaches it. With a view of 100, pulling 100 past
    // the end gives k = 0.55 and moves the content about 35.5.
    return std::copysign((1.0f - 1.0f / (k + 1.0f)) * viewSize, overshoot);
}

}  // namespace

UIElement* UIScrollView::Viewport() const {
    if (UIElement* v = viewport.Get()) return v;
    return ui::FindExact<UIElement>(Object());
}

UIRect UIScrollView::ViewBounds() const {
    const UIElement* v = Viewport();
    return v ? v->Rect() : UIRect{};
}

// Scales the content's own rectangle about its pivot and places it at its local position. That
// matches the viewport's frame only while the content is a direct child of the viewport, and
// rotation is not considered. Without content the view's bounds stand in, so the overflow is zero.
UIRect UIScrollView::ContentBounds() const {
    const UIElement* c = content.Get();
    if (!c) return ViewBounds();
    const Vec2 pivot(c->GetTransform().LocalPosition());
    const Vec2 scale(c->GetTransform().LocalScale());
    const UIRect r = c->Rect();
    return {pivot + r.min * scale, r.size * scale};
}

// Low is never above high, which the clamps in OnDragged and OnUpdate rely on. For a view from 0
// to 100, content 300 tall may have its corner between -200 (top shown) and 0 (bottom shown);
// content 40 tall is fixed at 60.
void UIScrollView::Range(Vec2& low, Vec2& high) const {
    const UIRect view = ViewBounds();
    const UIRect c = ContentBounds();
    const Vec2 overflow = c.size - view.size;
    high.x = view.min.x;
    low.x = view.min.x - std::max(overflow.x, 0.0f);
    if (overflow.y >= 0.0f) {
        low.y = view.min.y - overflow.y;
        high.y = view.min.y;
    } else {
        low.y = high.y = view.Max().y - c.size.y;  // short content stays at the top
    }
}

void UIScrollView::MoveContentTo(Vec2 contentMin) {
    UIElement* c = content.Get();
    if (!c) return;
    // Masking with Axes keeps a disabled axis still whatever corner the caller asks for.
    const Vec2 shift = (contentMin - ContentBounds().min) * Axes();
    // Without a shift listeners are not called, so onValueChanged reports real moves only.
    if (shift == Vec2(0.0f)) return;
    c->SetAnchoredPosition(c->AnchoredPosition() + shift);
    onValueChanged.Invoke(NormalizedPosition());
}

Vec2 UIScrollView::NormalizedPosition() const {
    const UIRect view = ViewBounds();
    const UIRect c = ContentBounds();
    const Vec2 overflow = c.size - view.size;
    // An axis without overflow reports its resting end, left or top, and skips a division by zero.
    Vec2 n(0.0f, 1.0f);
    if (overflow.x > 0.0f) n.x = (view.min.x - c.min.x) / overflow.x;
    if (overflow.y > 0.0f) n.y = (view.min.y - c.min.y) / overflow.y;
    return n;
}

// The inverse of NormalizedPosition. Values outside 0 to 1 are not clamped and place the content
// past its ends.
void UIScrollView::SetNormalizedPosition(Vec2 position) {
    const UIRect view = ViewBounds();
    const UIRect c = ContentBounds();
    const Vec2 overflow = c.size - view.size;
    Vec2 low, high;
    Range(low, high);
    Vec2 target = c.min;
    target.x = overflow.x > 0.0f ? view.min.x - position.x * overflow.x : high.x;
    target.y = overflow.y > 0.0f ? view.min.y - position.y * overflow.y : high.y;
    MoveContentTo(target);
}

// Each setter reads the other axis back first, so that one keeps its place.
void UIScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition(Vec2(x, NormalizedPosition().y)); }
void UIScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition(Vec2(NormalizedPosition().x, y)); }

Vec2 UIScrollView::NormalizedPositionToCenter(const UIElement& item) const {
    const UIElement* view = Viewport();
    UIElement* c = content.Get();
    if (!view || !c) return NormalizedPosition();
    // Items added this frame have not been laid out yet.
    UILayoutGroup::ArrangeTree(c->Object());
    // The item's centre, moved into the viewport's frame through the screen.
    const Vec2 centreOnScreen = ui::Apply(item.ToScreen(), item.Rect().Center());
    // Going through screen space covers any nesting, scale or offset between the item and the
    // content.
    const Vec2 centre = ui::Apply(glm::inverse(view->ToScreen()), centreOnScreen);
    const UIRect viewRect = view->Rect();
    const UIRect bounds = ContentBounds();
    // Content corner that brings the centre to the viewport's centre.
    const Vec2 wanted = bounds.min + (viewRect.Center() - centre);
    // With a view from 0 to 100 and content 300 tall at its top (corner -200), an item centred at
    // 0 needs the corner at -150, which is 150 / 200 = 0.75.
    const Vec2 overflow = bounds.size - viewRect.size;
    Vec2 n = NormalizedPosition();
    if (horizontal && overflow.x > 0.0f) n.x = std::clamp((viewRect.min.x - wanted.x) / overflow.x, 0.0f, 1.0f);
    if (vertical && overflow.y > 0.0f) n.y = std::clamp((viewRect.min.y - wanted.y) / overflow.y, 0.0f, 1.0f);
    return n;
}

Tween UIScrollView::CenterOn(const UIElement& item, float duration, Ease ease) {
    const Vec2 target = NormalizedPositionToCenter(item);
    if (duration <= 0.0f) {
        // A scroll still running would write its own position again on its next step.
        m_scroll.Kill();
        StopMovement();
        SetNormalizedPosition(target);
        return Tween();
    }
    return ScrollTo(target, duration, ease);
}

Tween UIScrollView::ScrollTo(Vec2 normalized, float duration, Ease ease) {
    m_scroll.Kill();
    // OnUpdate keeps running during the animation, so leftover speed would push against it.
    StopMovement();
    m_scroll = Tween::To<Vec2>([this] { return NormalizedPosition(); },
                               [this](const Vec2& n) { SetNormalizedPosition(n); }, normalized, duration)
                   .SetEase(ease)
                   .SetUnscaledTime()
                   .SetTarget(this);
    return m_scroll;
}

void UIScrollView::StopMovement() {
    m_velocity = Vec2(0.0f);
    m_springVelocity = Vec2(0.0f);
}

void UIScrollView::OnDragStarted(const UIPointerEvent&) {
    m_scroll.Kill();
    StopMovement();
    m_dragging = true;
    m_dragStartMin = ContentBounds().min;
    m_dragTotal = Vec2(0.0f);
}

void UIScrollView::OnDragged(const UIPointerEvent& event) {
    if (!m_dragging) return;
    const UIElement* view = Viewport();
    if (!view) return;
    // Turns pointer travel in pixels into viewport units; the small minimum below avoids dividing
    // by a zero scale.
    const Vec2 pxPerUnit = ui::AxisScale(view->ToScreen());
    const Vec2 delta = event.delta / glm::max(pxPerUnit, Vec2(1e-6f)) * Axes();
    m_dragTotal += delta;
    Vec2 low, high;
    Range(low, high);
    // Working from the whole travel since the drag began, not from the position shown, applies the
    // rubber band once to the full pull instead of compounding it at each event.
    const Vec2 raw = m_dragStartMin + m_dragTotal;
    const Vec2 clamped = glm::clamp(raw, low, high);
    Vec2 shown = clamped;
    if (elastic) {
        const UIRect viewRect = ViewBounds();
        shown += Vec2(Rubber(raw.x - clamped.x, viewRect.size.x), Rubber(raw.y - clamped.y, viewRect.size.y));
    }
    MoveContentTo(shown);
    // The speed follows the recent motion, so a stop before release ends the glide.
    const float dt = Time::UnscaledDeltaTime();
    // Moves the speed part of the way towards this event's speed: at dt = 0.02 by a fifth, and
    // from 0.1 seconds up it is replaced outright.
    if (dt > 0.0f) m_velocity += (delta / dt - m_velocity) * std::min(1.0f, dt * 10.0f);
}

void UIScrollView::OnDragEnded(const UIPointerEvent&) {
    m_dragging = false;
    if (!inertia) m_velocity = Vec2(0.0f);
}

void UIScrollView::OnUpdate() {
    // While dragging, OnDragged alone places the content.
    if (m_dragging || !content) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.0f) return;
    Vec2 low, high;
    Range(low, high);
    Vec2 position = ContentBounds().min;
    const Vec2 start = position;
    for (int axis = 0; axis < 2; ++axis) {
        if (Axes()[axis] == 0.0f) continue;
        float& p = position[axis];
        float& v = m_velocity[axis];
        const float target = std::clamp(p, low[axis], high[axis]);
        if (p != target && elastic) {
            // Past an end the spring takes over from the glide, which would otherwise keep pushing
            // outwards.
            v = 0.0f;
            p = math::SmoothDamp(p, target, m_springVelocity[axis], elasticity, dt);
            // Snapping ends the approach, so the content comes to rest exactly on its limit.
            if (std::abs(p - target) < 0.01f) p = target;
            continue;
        }
        // The next spring then starts from rest.
        m_springVelocity[axis] = 0.0f;
        if (inertia && v != 0.0f) {
            // Raising the rate to dt makes the slowdown independent of the frame rate: with 0.135,
            // a speed of 1000 is 135 after one second, however many frames that took.
            v *= std::pow(decelerationRate, dt);
            if (std::abs(v) < STOP_SPEED) v = 0.0f;
            p += v * dt;
        }
        // With elastic set, a glide may cross the end here, and the next update springs it back.
        if (!elastic) {
            const float clamped = std::clamp(p, low[axis], high[axis]);
            if (clamped != p) v = 0.0f;
            p = clamped;
        }
    }
    if (position != start) MoveContentTo(position);
}

// Both element references go through the map; another Ref field would need its own line here.
void UIScrollView::OnCloned(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

}  // namespace engine
