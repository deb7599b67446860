/*
 * Maps a canvas to screen pixels, working out scale, size, root matrix, visibility and depth
 * afresh on each call from its fields, the screen size and the main camera. ScaleFactor is the
 * base for Size and RootToScreen, while ProjectAnchor supplies the screen point and depth of
 * world-anchored canvases. Enabling registers the canvas with the UI module and disabling removes
 * it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIModule.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, CanvasScaling mode, float blend) {
    // Keeps zero sizes out of the division and the logarithms below.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const Vec2 ratio = screen / reference;
    switch (mode) {
        case CanvasScaling::Expand: return std::min(ratio.x, ratio.y);
        case CanvasScaling::Blend: {
            const float m = std::clamp(blend, 0.0f, 1.0f);
            // Averaging logarithms makes opposite ratios cancel: 2 and 0.5 at blend 0.5 give 1,
            // not 1.25.
            return std::exp(std::log(ratio.x) * (1.0f - m) + std::log(ratio.y) * m);
        }
        case CanvasScaling::Pixels: return 1.0f;
    }
    return 1.0f;
}

Canvas::Anchor Canvas::ProjectAnchor() const {
    Anchor a;
    const Camera* camera = Camera::Main();
    // With no camera the default anchor stands, which is not visible.
    if (!camera) return a;
    const Vec3 viewport = camera->WorldToViewportPoint(GetTransform().Position());
    a.depth = viewport.z;
    a.visible = viewport.z > camera->nearClip;
    a.px = Vec2(viewport) * UIModule::CurrentScreenSize();
    return a;
}

float Canvas::ScaleFactor() const {
    const float scale = ScaleFor(UIModule::CurrentScreenSize(), referenceResolution, scaling, blend);
    if (mode != CanvasMode::WorldAnchored || !scaleWithDistance) return scale;
    const Anchor a = ProjectAnchor();
    if (!a.visible || a.depth <= referenceDistance) return scale;
    // With the default fields, depth 20 halves the scale, while depth 40 would give 0.25 and is
    // held at 0.35.
    return scale * std::max(minDistanceScale, referenceDistance / a.depth);
}

Vec2 Canvas::Size() const {
    if (mode == CanvasMode::WorldAnchored) {
        const UIElement* r = ui::FindExact<UIElement>(Object());
        return r ? r->SizeOffset() : Vec2(0.0f);
    }
    // A 1080 x 2400 screen at the default reference has scale 2, so the canvas is 540 x 1200
    // units.
    return UIModule::CurrentScreenSize() / ScaleFactor();
}

Mat3 Canvas::RootToScreen() const {
    const float scale = ScaleFactor();
    const UIElement* r = ui::FindExact<UIElement>(Object());
    const Vec2 pivot = r ? r->Pivot() : Vec2(0.5f);
    if (mode == CanvasMode::WorldAnchored) {
        return ui::Translation(ProjectAnchor().px) * ui::Scaling(Vec2(scale));
    }
    // The rightmost matrix applies first: the pivot offset is in canvas units, so it must be added
    // before scaling.
    return ui::Scaling(Vec2(scale)) * ui::Translation(Size() * pivot);
}

bool Canvas::IsVisible() const { return mode == CanvasMode::Screen || ProjectAnchor().visible; }

float Canvas::ViewDepth() const { return mode == CanvasMode::Screen ? 0.0f : ProjectAnchor().depth; }

void Canvas::OnEnable() { UIModule::Get().Register(this); }

void Canvas::OnDisable() {
    if (UIModule* m = UIModule::Existing()) m->Unregister(this);
}

}  // namespace engine
