#pragma once
// The root of a UI tree: the elements under its object are laid out on it
// and drawn over the 3D scene by the UI module.
//
// Screen canvases cover the window. They are designed at a reference
// resolution (540 x 960 portrait) and scaled to the window:
//   Expand   the reference area always fits: scale = min(width ratio,
//            height ratio); the canvas grows along the other axis (a tall
//            phone gets a taller canvas)
//   Blend    the scale blends the width ratio (blend 0) and the height
//            ratio (blend 1) geometrically
//   Pixels   one canvas unit is one pixel
//
// A world-anchored canvas stands at its object's world position (it can be
// a child of a car): its rectangle, sized by its UIElement, is drawn
// flat on the screen with its pivot over that point as the main camera sees
// it, at the screen canvases' scale, optionally shrinking with distance.
// It is not drawn while the point is behind the camera.
//
// Canvases draw in this order: world-anchored ones far to near, then screen
// ones by sort order (equal orders in the order they were enabled). The
// pointer hits them in the reverse order. A canvas under another canvas is
// not a canvas of its own: it is laid out and drawn as a plain element of
// the outer one.
#include "engine/core/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {

enum class CanvasMode { Screen, WorldAnchored };
enum class CanvasScaling { Expand, Blend, Pixels };

class Canvas final : public ComponentOf<Canvas> {
public:
    static constexpr Vec2 REFERENCE_RESOLUTION{540.0f, 960.0f};

    CanvasMode mode = CanvasMode::Screen;
    CanvasScaling scaling = CanvasScaling::Expand;
    Vec2 referenceResolution = REFERENCE_RESOLUTION;
    float blend = 0.0f;  // Blend: 0 width .. 1 height
    int sortOrder = 0;
    // World-anchored: beyond `referenceDistance` (metres along the view) the
    // canvas shrinks in proportion, down to `minDistanceScale`; nearer it
    // keeps its size.
    bool scaleWithDistance = false;
    float referenceDistance = 10.0f;
    float minDistanceScale = 0.35f;

    // The screen canvases' scale for a screen of `screen` pixels.
    static float ScaleFor(Vec2 screen, Vec2 reference, CanvasScaling mode, float blend);

    // Screen pixels per canvas unit (distance scaling included).
    float ScaleFactor() const;
    // The canvas's area in canvas units: the whole screen for a screen
    // canvas, its own rectangle for a world-anchored one.
    Vec2 Size() const;
    // Screen pixels (origin bottom-left) to canvas units from the canvas's
    // bottom-left corner; screen canvases only.
    Vec2 ScreenToCanvas(Vec2 px) const { return px / ScaleFactor(); }
    // The root object's local frame (origin at its pivot) to screen pixels.
    Mat3 RootToScreen() const;
    // False for a world-anchored canvas whose point is behind the camera or
    // with no camera to see it.
    bool IsVisible() const;
    // World-anchored: distance of the point along the camera's view (for
    // drawing far canvases first); 0 for screen canvases.
    float ViewDepth() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Anchor {
        bool visible = false;
        Vec2 px{0.0f};
        float depth = 0.0f;
    };
    Anchor ProjectAnchor() const;
};

}  // namespace engine
