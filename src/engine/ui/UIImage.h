#pragma once
// A coloured rectangle, optionally showing a picture. Without art it can
// still look finished: rounded corners, a vertical gradient, an outline, a
// ring (for countdown dials) and a soft drop shadow, all shaded on the GPU
// with smooth edges.
//
// Fill: a fill method shows only part of the image, `FillAmount` (0..1) of
// it, growing from the origin:
//   Horizontal  origin 0 left, 1 right
//   Vertical    origin 0 bottom, 1 top
//   Radial      a sweep about the centre; origin 0 bottom, 1 right, 2 top,
//               3 left; clockwise unless `fillClockwise` is false
//
// Sliced pictures keep their borders (`slice`, in picture pixels: left,
// bottom, right, top) at `pixelsPerUnit` while the middle stretches, for
// buttons and panels drawn from a small piece of art.
#include <memory>
#include <string>

#include "engine/ui/UIComponent.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

struct UIPicture;

enum class UIImageType { Simple, Sliced };

class UIImage : public UIComponentOf<UIImage, UIGraphic> {
public:
    std::shared_ptr<const UIPicture> picture;
    UIImageType type = UIImageType::Simple;
    Vec4 slice{0.0f};
    float pixelsPerUnit = 1.0f;
    bool preserveAspect = false;  // a simple picture fits inside the rectangle, centred

    float cornerRadius = 0.0f;   // canvas units
    float ringThickness = 0.0f;  // canvas units; 0 fills the whole shape
    Vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;   // canvas units, inside the edge
    // A vertical gradient: `colour` at the top edge, `gradientBottom` at the bottom.
    bool gradient = false;
    Vec4 gradientBottom{1.0f};
    // A soft shadow drawn under the shape, offset and blurred (canvas units).
    bool shadow = false;
    Vec4 shadowColour{0.0f, 0.0f, 0.0f, 0.35f};
    Vec2 shadowOffset{0.0f, -4.0f};
    float shadowSoftness = 8.0f;

    // Where the fill starts. Radial: the bottom, right, top or left of the
    // shape's centre; Horizontal: the left (0) or right (1) edge; Vertical:
    // the bottom (0) or top (1) edge.
    static constexpr int FILL_FROM_BOTTOM = 0;
    static constexpr int FILL_FROM_RIGHT = 1;
    static constexpr int FILL_FROM_TOP = 2;
    static constexpr int FILL_FROM_LEFT = 3;
    UIFillMethod fillMethod = UIFillMethod::None;
    int fillOrigin = FILL_FROM_BOTTOM;
    bool fillClockwise = true;

    float FillAmount() const { return m_fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    // Loads a content picture; an unreadable one leaves the image plain (and is logged).
    void SetPicture(const std::string& path);
    void SetPicture(std::shared_ptr<const UIPicture> p) { picture = std::move(p); }

    void Build(UIDrawList& list, const UIDrawContext& context, const UIRect& rect) override;

private:
    UIShapeStyle Style() const;
    void BuildSliced(UIDrawList& list, const UIDrawContext& context, const UIRect& rect, const UIShapeStyle& style);
    UIRect FittedRect(const UIRect& rect) const;

    float m_fillAmount = 1.0f;
};

}  // namespace engine
