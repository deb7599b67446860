/*
 * Checks where elements land after layout, mostly by comparing their rectangles in screen pixels
 * with numbers worked out by hand. The tests place elements under the fixture's canvas through
 * anchors, pivot, position and size offset, then read them back through ScreenRect or the element
 * itself. An element's size is its anchor span in the parent plus its size offset, and its pivot
 * sits at the anchor point plus the anchored position. Where a group or a resized parent moves
 * other elements, UpdateLayout has to run before the results are read.
 */
#include "UIFixture.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILayoutGroup.h"

namespace engine::test {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Corners of an element on the screen (pixels from the bottom-left).
UIRect ScreenRect(const UIElement& r) {
    const Mat3 m = r.ToScreen();
    const UIRect local = r.Rect();
    // Two opposite corners are enough while the element is unrotated or turned by quarter turns;
    // at other angles they would not bound it. The minimum and the absolute difference put the
    // corners back in order if the transform swaps them.
    const Vec2 a = ui::Apply(m, local.min), b = ui::Apply(m, local.Max());
    return {glm::min(a, b), glm::abs(b - a)};
}

using UILayoutTest = UITest;

TEST_F(UILayoutTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    // A 400 x 200 panel whose bottom-left corner sits at screen (70, 380).
    UIElement* panel = ui::CreateRect(&m_canvas->Object(), "Panel", Vec2(400, 200));
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeOffset;
        Vec2 screenMin, size;
    };
    // Worked for the top-right case: the panel's corner is at (470, 580), the position moves the
    // pivot to (460, 570), and a pivot of (1, 1) puts the 100 x 50 rectangle below and left of it,
    // at (360, 520). With insets, the 400 x 200 span shrinks by (20, 40) to 380 x 160 around the
    // panel's centre (270, 480), which gives (80, 400).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455}, {100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {360, 520}, {100, 50}},
        {"bottom-left, pivot at the corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30}, {75, 385}, {30, 30}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {80, 400}, {380, 160}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {70, 520}, {400, 60}},
    };
    for (const Case& c : cases) {
        UIElement* r = ui::CreateRect(&panel->Object(), c.name, Vec2(0));
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetAnchoredPosition(c.position);
        r->SetSizeOffset(c.sizeOffset);
        const UIRect s = ScreenRect(*r);
        ExpectNear(s.min, c.screenMin, c.name);
        ExpectNear(s.size, c.size, c.name);
    }
}

TEST_F(UILayoutTest, TheTransformMirrorsThePivotAndMovesThroughItAreKept) {
    UIElement* panel = ui::CreateRect(&m_canvas->Object(), "Panel", Vec2(400, 200));
    UIElement* r = ui::CreateRect(&panel->Object(), "Item", Vec2(50, 50));
    r->SetAnchor(Vec2(0, 0));
    // The panel's bottom-left corner lies at (-200, -100) from its centre, so this position puts
    // the pivot at (-190, -80) in local terms.
    r->SetAnchoredPosition(Vec2(10, 20));
    // The pivot, relative to the parent's pivot (its centre).
    ExpectNear(Vec2(r->GetTransform().LocalPosition()), Vec2(-190, -80), "local position");

    // A tween on the Transform (or any other write to it) moves the element.
    r->GetTransform().SetLocalPosition(Vec3(-150, -80, 0));
    ExpectNear(r->AnchoredPosition(), Vec2(50, 20), "after a Transform move");
    // Local zero is the panel's centre, which is (200, 100) away from the corner anchor. The 0.5 s
    // tween has to be over within the 40 frames.
    Tween::LocalMove(r->GetTransform(), Vec3(0, 0, 0), 0.5f);
    Frames(40);
    ExpectNear(r->AnchoredPosition(), Vec2(200, 100), "after a tween");

    // The parent growing keeps the anchor relation (the Transform follows at the next layout).
    panel->SetSize(Vec2(600, 200));
    UIModule::Get().UpdateLayout();
    ExpectNear(Vec2(r->GetTransform().LocalPosition()), Vec2(-100, 0), "after the parent grew");
    // Setting a size under stretched anchors lands on that size.
    r->SetAnchors(Vec2(0), Vec2(1));
    // With the anchors spanning the 600 x 200 parent, a size of 120 x 40 takes a size offset of
    // (-480, -160).
    r->SetSize(Vec2(120, 40));
    ExpectNear(r->Size(), Vec2(120, 40), "stretched size");
}

TEST_F(UILayoutTest, ScreenCanvasScalesFromTheReferenceResolution) {
    struct Case {
        Vec2 screen;
        CanvasScaling mode;
        float match;
        float scale;
        Vec2 canvasSize;
    };
    // The reference is 540 x 960. Expand takes the smaller of the two ratios: 1280 x 720 gives
    // 2.37 and 0.75, so the scale is 0.75 and the canvas 1280 / 0.75 = 1706.667 wide. Blend at 1
    // follows the height alone, 2340 / 960 = 2.4375. Blend at 0.5 is the geometric mean, the
    // square root of 2 x 2.4375 = 2.20794, and not the arithmetic mean of 2.21875.
    const Case cases[] = {
        {{540, 960}, CanvasScaling::Expand, 0, 1.0f, {540, 960}},
        {{1080, 1920}, CanvasScaling::Expand, 0, 2.0f, {540, 960}},
        {{1080, 2340}, CanvasScaling::Expand, 0, 2.0f, {540, 1170}},    // a tall phone: a taller canvas
        {{1280, 720}, CanvasScaling::Expand, 0, 0.75f, {1706.667f, 960}},  // landscape: a wider one
        {{1080, 2340}, CanvasScaling::Blend, 1.0f, 2.4375f, {443.077f, 960}},
        {{1080, 2340}, CanvasScaling::Blend, 0.5f, 2.20794f, {489.143f, 1059.81f}},
        {{800, 600}, CanvasScaling::Pixels, 0, 1.0f, {800, 600}},
    };
    for (const Case& c : cases) {
        m_canvas->scaling = c.mode;
        m_canvas->blend = c.match;
        SetScreen(c.screen);
        EXPECT_NEAR(m_canvas->ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(m_canvas->Size().x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(m_canvas->Size().y, c.canvasSize.y, 0.01f);
    }
}

TEST_F(UILayoutTest, CornerAnchoredElementsFollowTheScreenCorners) {
    // The width of 0 is an offset from the anchor span, so once the anchors stretch across the
    // canvas the bar is as wide as the canvas.
    UIElement* bar = ui::CreateRect(&m_canvas->Object(), "TopBar", Vec2(0, 100));
    bar->SetAnchors(Vec2(0, 1), Vec2(1, 1));
    bar->SetPivot(Vec2(0.5f, 1));
    bar->SetAnchoredPosition(Vec2(0, -10));
    UIElement* badge = ui::CreateRect(&bar->Object(), "Badge", Vec2(60, 60));
    badge->SetAnchor(Vec2(1, 1));
    badge->SetPivot(Vec2(1, 1));

    SetScreen(Vec2(1080, 2340));  // scale 2, canvas 540 x 1170
    const UIRect b = ScreenRect(*bar);
    // The 10 unit gap is 20 pixels and the 100 unit height 200 pixels at scale 2.
    ExpectNear(b.min, Vec2(0, 2340 - 20 - 200), "bar");
    ExpectNear(b.size, Vec2(1080, 200), "bar size");
    const UIRect c = ScreenRect(*badge);
    ExpectNear(c.min + c.size, Vec2(1080, 2320), "badge corner");
}

TEST_F(UILayoutTest, LayoutGroupsStackChildrenAndFitTheirContent) {
    UIElement* column = ui::CreateRect(&m_canvas->Object(), "Column", Vec2(300, 10));
    column->SetAnchor(Vec2(0, 1));
    column->SetPivot(Vec2(0, 1));
    auto* layout = column->Object().AddComponent<UILayoutGroup>();
    layout->spacing = 10;
    layout->padding = {5, 5, 20, 15};
    layout->fitContent = true;
    layout->crossAlign = UIAlign::Center;
    UIElement* a = ui::CreateRect(&column->Object(), "A", Vec2(100, 40));
    // Tall enough that counting it by mistake would throw every later position far off.
    UIElement* hidden = ui::CreateRect(&column->Object(), "Hidden", Vec2(100, 999));
    hidden->Object().SetActive(false);
    UIElement* b = ui::CreateRect(&column->Object(), "B", Vec2(200, 60));
    b->SetPivot(Vec2(0, 0));  // any pivot: the group places the rectangle, not the pivot

    // A row inside the column, sizing its own width from its children.
    UIElement* row = ui::CreateRect(&column->Object(), "Row", Vec2(10, 30));
    auto* rowLayout = row->Object().AddComponent<UILayoutGroup>();
    rowLayout->direction = LayoutDirection::Horizontal;
    rowLayout->spacing = 4;
    rowLayout->fitContent = true;
    for (int i = 0; i < 3; ++i) ui::CreateRect(&row->Object(), "Cell", Vec2(20, 30));

    UIModule::Get().UpdateLayout();
    // Column: 20 + 40 + 10 + 60 + 10 + 30 + 15 (the inactive child takes no room).
    EXPECT_FLOAT_EQ(column->Size().y, 185.0f);
    const float top = 960.0f;
    const UIRect ra = ScreenRect(*a), rb = ScreenRect(*b), rr = ScreenRect(*row);
    // The column keeps its width of 300, as fitting acts along the stacking direction. Padding of
    // 5 on both sides leaves the centre at 150, so A, 100 wide, starts at 100 and B, 200 wide, at
    // 50.
    ExpectNear(ra.min, Vec2(100, top - 20 - 40), "A");
    ExpectNear(rb.min, Vec2(50, top - 70 - 60), "B");
    EXPECT_FLOAT_EQ(row->Size().x, 68.0f);
    // The row's own width, 3 x 20 + 2 x 4 = 68, must be known before the column centres it: 150 -
    // 34 = 116. Its initial width of 10 would have given 145.
    ExpectNear(rr.min, Vec2(116, top - 140 - 30), "Row");
    const UIRect lastCell = ScreenRect(*row->Object().Child(2)->GetComponent<UIElement>());
    ExpectNear(lastCell.min, Vec2(116 + 48, top - 170), "last cell");
}

}  // namespace
}  // namespace engine::test
