/*
 * Builds small interfaces on the fixture's canvas and checks the draw list made from them: how
 * many quads, what each vertex carries and where batches split. Build runs layout and then draw
 * list building, the path from elements to quads, and Frames lets tweens play in between. The
 * later tests add a camera and world objects, to check interfaces that follow a point in the scene
 * and copies made from a template.
 */
#include "UIFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPicture.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITween.h"
#include "engine/ui/UIWorldFollow.h"

namespace engine::test {
namespace {

using UIDrawListTest = UITest;

// Layout comes first so that the quads use current positions and sizes. The result is a reference
// to the module's list, so check it before building again.
const UIDrawList& Build() {
    UIModule::Get().UpdateLayout();
    return UIModule::Get().BuildDrawList();
}

TEST_F(UIDrawListTest, OpacityMultipliesDownTheTree) {
    GameObject* panel = &ui::CreateRect(&m_canvas->Object(), "Panel", Vec2(300, 300))->Object();
    panel->AddComponent<UIGroup>()->alpha = 0.5f;
    GameObject* inner = &ui::CreateRect(panel, "Inner", Vec2(200, 200))->Object();
    auto* innerGroup = inner->AddComponent<UIGroup>();
    innerGroup->alpha = 0.5f;
    UIImage* image = ui::CreateImage(inner, "Image", Vec2(100, 100), Vec4(1, 1, 1, 0.8f));

    // Both groups and the image's own colour multiply: 0.5 * 0.5 * 0.8 = 0.2. The vertex colour
    // already holds the product.
    EXPECT_NEAR(image->EffectiveAlpha(), 0.2f, 1e-6f);
    const UIDrawList& list = Build();
    ASSERT_EQ(list.QuadCount(), 1u);
    EXPECT_NEAR(list.Vertices()[0].colour.a, 0.2f, 1e-6f);

    // This cuts off the panel's group above but keeps the inner group itself, leaving 0.5 * 0.8 =
    // 0.4.
    innerGroup->ignoreGroupsAbove = true;
    EXPECT_NEAR(image->EffectiveAlpha(), 0.4f, 1e-6f);
    innerGroup->alpha = 0.0f;
    EXPECT_EQ(Build().QuadCount(), 0u) << "a transparent subtree draws nothing";

    // A fade tween on the group, bound to it.
    innerGroup->ignoreGroupsAbove = false;
    UITween::Fade(*innerGroup, 1.0f, 0.2f);
    Frames(20);
    EXPECT_FLOAT_EQ(innerGroup->alpha, 1.0f);
    // The inner group has faded from 0 to 1 and the panel counts again, so the result is 0.5 * 1 *
    // 0.8 = 0.4.
    EXPECT_NEAR(image->EffectiveAlpha(), 0.4f, 1e-6f);
}

TEST_F(UIDrawListTest, FillAmountIsClampedAndTravelsWithTheQuad) {
    UIImage* bar = ui::CreateImage(&m_canvas->Object(), "Bar", Vec2(200, 20), Vec4(1));
    bar->fillMethod = UIFillMethod::Radial;
    bar->fillOrigin = 2;
    bar->fillClockwise = false;
    bar->SetFillAmount(1.7f);
    EXPECT_EQ(bar->FillAmount(), 1.0f);
    bar->SetFillAmount(-0.2f);
    EXPECT_EQ(bar->FillAmount(), 0.0f);
    EXPECT_EQ(Build().QuadCount(), 0u) << "an empty fill draws nothing";

    UITween::Fill(*bar, 0.75f, 0.5f);
    Frames(40);
    const UIVertex& v = Build().Vertices()[0];
    // The fill travels in the vertex as method, amount, origin and direction, where -1 stands for
    // fillClockwise being false. With the fill in the vertices, a different fill needs no separate
    // draw state.
    EXPECT_EQ(v.fill, Vec4(static_cast<float>(UIFillMethod::Radial), 0.75f, 2.0f, -1.0f));
}

TEST_F(UIDrawListTest, ShapesAndTextShareABatchUntilAPictureComes) {
    for (int i = 0; i < 3; ++i) {
        UIImage* row = ui::CreateImage(&m_canvas->Object(), "Row", Vec2(400, 60), Vec4(0.2f, 0.3f, 0.5f, 1), 12);
        row->shadow = true;
        ui::CreateText(&row->Object(), "Label", "Row " + std::to_string(i), 24, Vec2(400, 60));
    }
    const UIDrawList& list = Build();
    EXPECT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.QuadCount(), 3u * (2u + 4u));  // a shadow, a row and four glyphs each (no quad for the space)

    Image pixels;
    pixels.width = pixels.height = 2;
    // 2 x 2 pixels of four bytes each make 16.
    pixels.rgba.assign(16, 255);
    UIImage* icon = ui::CreateImage(&m_canvas->Object(), "Icon", Vec2(64, 64), Vec4(1));
    icon->SetPicture(UIPicture::FromImage(pixels));
    ui::CreateText(&m_canvas->Object(), "After", "x", 24, Vec2(64, 64));
    const UIDrawList& again = Build();
    // The shapes and text before the icon, the icon, and the text after it. The last text cannot
    // join the first batch, since it would then be drawn before the icon.
    ASSERT_EQ(again.Batches().size(), 3u);
    EXPECT_EQ(again.Batches()[1].texture, icon->picture->id);
    EXPECT_EQ(again.Batches()[1].quadCount, 1u);
    EXPECT_EQ(again.Pictures().size(), 1u);
}

TEST_F(UIDrawListTest, ADeferredPictureIsPaintedOnceAndOnlyWhenItsPixelsAreWanted) {
    int paints = 0;
    auto wide = UIPicture::Deferred(4, 2, [&paints] {
        ++paints;
        Image image;
        image.width = 4;
        image.height = 2;
        image.rgba.assign(32, 200);
        return image;
    });
    UIImage* icon = ui::CreateImage(&m_canvas->Object(), "Icon", Vec2(64, 64), Vec4(1));
    // Keeping the aspect needs the picture's proportions at layout time, and the declared 4 x 2
    // supplies them without painting.
    icon->preserveAspect = true;
    icon->SetPicture(wide);
    const UIDrawList& list = Build();
    EXPECT_EQ(list.Pictures().size(), 1u);
    EXPECT_EQ(paints, 0);  // laid out and listed by its declared size alone

    EXPECT_EQ(wide->Pixels().rgba, std::vector<std::uint8_t>(32, 200));
    EXPECT_EQ(wide->Pixels().width, 4);
    // Pixels was called twice and painted once, so the first result is kept.
    EXPECT_EQ(paints, 1);

    // A painting of the wrong size (or no painter) gives a transparent picture of the declared size.
    for (auto bad : {UIPicture::Deferred(3, 3, [] { return Image{}; }), UIPicture::Deferred(3, 3, nullptr)}) {
        EXPECT_EQ(bad->Pixels().width, 3);
        // 3 x 3 pixels of four bytes each make 36, all zero and so fully transparent.
        EXPECT_EQ(bad->Pixels().rgba, std::vector<std::uint8_t>(36, 0));
    }
}

TEST_F(UIDrawListTest, WorldFollowAndWorldCanvasStayOverTheirPointAndHideBehindTheCamera) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag(Camera::MAIN_TAG);
    cameraObject->AddComponent<Camera>();
    GameObject* car = GameObject::Create("Car");
    car->GetTransform().SetPosition(Vec3(0, 0, 10));

    UIImage* marker = ui::CreateImage(&m_canvas->Object(), "Marker", Vec2(40, 40), Vec4(1));
    auto* follow = marker->Object().AddComponent<UIWorldFollow>();
    // The marker lives on the screen canvas and follows the car through a reference, while the
    // label below is the car's child and moves with it.
    follow->target = Ref<GameObject>(car);
    follow->screenOffset = Vec2(0, 30);

    // A floating label that is a child of the car.
    Canvas* label = ui::CreateCanvas("Label", CanvasMode::WorldAnchored, car);
    label->GetComponent<UIElement>()->SetSizeOffset(Vec2(120, 50));
    label->GetTransform().SetLocalPosition(Vec3(0, 0, 0));
    ui::CreateText(&label->Object(), "Text", "+14", 36, Vec2(120, 50));

    UIModule::Get().UpdateLayout();
    // The car is straight ahead of the camera, so x is the middle of the screen, 270. The screen
    // offset adds 30 to y, taking it from 480 to 510.
    EXPECT_NEAR(marker->Rect()->ScreenPosition().x, 270.0f, 1e-3f);
    EXPECT_NEAR(marker->Rect()->ScreenPosition().y, 510.0f, 1e-3f);
    EXPECT_TRUE(label->IsVisible());
    const Vec2 middle = ui::Apply(label->RootToScreen(), Vec2(0.0f));
    EXPECT_NEAR(middle.x, 270.0f, 1e-3f);
    // The marker is one quad and "+14" is three glyphs, so a count above 3 needs both to be drawn.
    EXPECT_GT(Build().QuadCount(), 3u);

    car->GetTransform().SetPosition(Vec3(0, 0, -5));  // behind the camera
    // Build repeats the layout, so the new position takes effect without running a frame. Marker
    // and label must both vanish.
    EXPECT_EQ(Build().QuadCount(), 0u);
    EXPECT_FALSE(follow->IsShown());
    // Coming back into view must show both again, so being hidden is not a lasting state.
    car->GetTransform().SetPosition(Vec3(3, 0, 10));
    EXPECT_GT(Build().QuadCount(), 3u);
    EXPECT_GT(marker->Rect()->ScreenPosition().x, 270.0f) << "+x is to the right";
}

TEST_F(UIDrawListTest, TemplatesCloneWithTheirLayoutAndOwnReferences) {
    // A floating label template with a small list in it, copied onto a car.
    Canvas* prefab = ui::CreateCanvas("Label", CanvasMode::WorldAnchored, nullptr, true);
    prefab->GetComponent<UIElement>()->SetSizeOffset(Vec2(200, 100));
    UIText* text = ui::CreateText(&prefab->Object(), "Text", "", 40, Vec2(200, 60));
    text->GetComponent<UIElement>()->SetAnchoredPosition(Vec2(0, 20));
    ui::CreateScrollView(&prefab->Object(), "List", Vec2(200, 40), true);
    EXPECT_EQ(Build().QuadCount(), 0u) << "templates are not drawn";

    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>();
    GameObject* car = GameObject::Create("Car");
    car->GetTransform().SetPosition(Vec3(0, 0, 10));
    // The copy is made under the car, so it takes its place in the world from there.
    GameObject* label = GameObject::Instantiate(prefab->Object(), car);
    label->GetComponentInChildren<UIText>()->SetText("+14");
    // Just the copy's three glyphs: the template adds nothing, and the empty list has no quads of
    // its own.
    EXPECT_EQ(Build().QuadCount(), 3u);
    EXPECT_FLOAT_EQ(label->FindChild("Text")->GetComponent<UIElement>()->AnchoredPosition().y, 20.0f);
    const auto* list = label->FindChild("List")->GetComponent<UIScrollView>();
    // The list's content reference must point into the copy. If it still pointed at the template,
    // scrolling the copy would move the template's content.
    EXPECT_EQ(list->content.Get(), label->FindChild("List/Viewport/Content")->GetComponent<UIElement>());
    // Setting the copy's text must leave the template's text empty for later copies.
    EXPECT_TRUE(prefab->Object().FindChild("Text")->GetComponent<UIText>()->Text().empty());
}

}  // namespace
}  // namespace engine::test
