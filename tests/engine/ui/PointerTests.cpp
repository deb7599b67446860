/*
 * Drives the UI with simulated presses, moves and releases at screen positions and checks which
 * control reacts. The shared fixture puts one button in the middle of the screen and counts its
 * clicks, and the tests then move, cover, disable, transform or destroy it. A click takes a press
 * and a release that both land on the same interactable control, with nothing above it that blocks
 * the pointer. Other tests look at listener lifetime, the toggle and the positions a pointer area
 * reports.
 */
#include "UIFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPointerArea.h"
#include "engine/ui/UIToggle.h"

namespace engine::test {
namespace {

// A 200 x 100 button in the middle of the screen, counting its clicks.
class UIPointerTest : public UITest {
protected:
    // The base SetUp comes first because the button is created on its canvas. The button covers x
    // 170 to 370 and y 430 to 530, which the positions in the tests rely on.
    void SetUp() override {
        UITest::SetUp();
        m_button = ui::CreateButton(&m_canvas->Object(), "Button", "Go", Vec2(200, 100), Vec4(0.2f, 0.6f, 1, 1));
        m_button->onClick.AddListener([this] { ++m_clicks; });
    }
    UIButton* m_button = nullptr;
    int m_clicks = 0;
    const Vec2 m_centre{270, 480};
};

TEST_F(UIPointerTest, ButtonClicksWhenPressedAndReleasedOverIt) {
    Tap(m_centre);
    EXPECT_EQ(m_clicks, 1);
    Tap(Vec2(371, 480));  // just outside the right edge
    EXPECT_EQ(m_clicks, 1);

    Down(m_centre);
    EXPECT_TRUE(m_button->IsPressed());
    MoveTo(Vec2(500, 900));  // slides off: no longer pressed
    EXPECT_FALSE(m_button->IsPressed());
    Up();
    EXPECT_EQ(m_clicks, 1);

    Down(Vec2(20, 20));  // pressed elsewhere, released over the button
    MoveTo(m_centre);
    Up();
    EXPECT_EQ(m_clicks, 1);
}

// Laid out on demand, idle frames skip the layout, yet a press finds the
// button where it has moved since, and a press in progress still follows it.
TEST_F(UIPointerTest, OnDemandLayoutAnswersPressesWhereTheButtonIsNow) {
    // This setting is static and outlives the test's objects, so it is switched off again at the
    // end. The checks in between are EXPECTs, which do not return early and skip that.
    UIModule::SetLayoutOnDemand(true);
    Frames(3);
    m_button->GetComponent<UIElement>()->SetAnchoredPosition(Vec2(0, 300));
    Frames(3);
    const Vec2 moved = m_centre + Vec2(0, 300);
    // The old place must miss although nothing but the anchored position has changed since the
    // last full layout.
    Tap(m_centre);
    EXPECT_EQ(m_clicks, 0);
    Down(moved);
    EXPECT_TRUE(UIModule::IsPointerOverUI());
    // Slides from the button's new place to its old one. Judged by a stale rectangle, the button
    // would still count as pressed here.
    MoveTo(m_centre);
    EXPECT_FALSE(m_button->IsPressed());
    Up();
    Tap(moved);
    EXPECT_EQ(m_clicks, 1);
    UIModule::SetLayoutOnDemand(false);
}

TEST_F(UIPointerTest, TheTopmostElementThatCatchesThePointerTakesIt) {
    UIImage* cover = ui::CreateImage(&m_canvas->Object(), "Cover", Vec2(540, 960), Vec4(0, 0, 0, 0.5f));
    Tap(m_centre);
    EXPECT_EQ(m_clicks, 0) << "a later sibling draws on top and blocks";
    EXPECT_TRUE(UIModule::IsPointerOverUI());

    cover->catchesPointer = false;
    Tap(m_centre);
    EXPECT_EQ(m_clicks, 1) << "a graphic that does not catch the pointer lets it through";

    cover->catchesPointer = true;
    // The cover catches the pointer again, so only the group can be what lets the next tap
    // through. It stays that way for the rest of the test.
    auto* group = cover->Object().AddComponent<UIGroup>();
    group->blocksPointer = false;
    Tap(m_centre);
    EXPECT_EQ(m_clicks, 2) << "a group that does not block lets it through";

    // A canvas with a higher sort order lies on top of this one, whatever the creation order.
    Canvas* overlay = ui::CreateCanvas("Overlay", CanvasMode::Screen);
    overlay->sortOrder = 5;
    ui::CreateImage(&overlay->Object(), "Blocker", Vec2(100, 100), Vec4(1));
    // The overlay was created later and has order 5, so raising this canvas to 10 puts the button
    // on top; back at 0 the blocker takes the tap.
    m_canvas->sortOrder = 10;
    Tap(m_centre);
    EXPECT_EQ(m_clicks, 3);
    m_canvas->sortOrder = 0;
    Tap(m_centre);
    EXPECT_EQ(m_clicks, 3);
    // Outside the centred 100 x 100 blocker and over the cover, whose group lets the pointer pass,
    // so no element is left to claim it.
    Tap(Vec2(10, 10));
    EXPECT_FALSE(UIModule::IsPointerOverUI());
}

TEST_F(UIPointerTest, ControlsThatAreNotInteractableBlockButDoNotClick) {
    m_button->SetInteractable(false);
    Tap(m_centre);
    EXPECT_EQ(m_clicks, 0);
    // Click called from code obeys the interactable flag too, not just clicks that come from the
    // pointer.
    m_button->Click();
    EXPECT_EQ(m_clicks, 0);

    m_button->SetInteractable(true);
    auto* group = m_canvas->Object().AddComponent<UIGroup>();
    group->interactable = false;
    Tap(m_centre);
    EXPECT_EQ(m_clicks, 0) << "a group above turns its controls off";
    group->interactable = true;
    Tap(m_centre);
    EXPECT_EQ(m_clicks, 1);

    // Turned off between press and release: no click.
    Down(m_centre);
    // The press was accepted while the button was on, so the flag has to be looked at again on
    // release.
    m_button->SetInteractable(false);
    Up();
    EXPECT_EQ(m_clicks, 1);
}

// The label greys out with the face, and comes back; a control inside
// another keeps its own look.
TEST_F(UIPointerTest, ADisabledControlDimsItsContentWithItsFace) {
    UIGraphic* label = m_button->Object().FindChild("Label")->GetComponent<UIGraphic>();
    UIButton* inner = ui::CreateButton(&m_button->Object(), "Inner", "In", Vec2(40, 40), Vec4(1));
    UIGraphic* innerLabel = inner->Object().FindChild("Label")->GetComponent<UIGraphic>();
    m_button->SetInteractable(false);
    // Gives the change of tint time to finish before exact values are compared.
    Frames(60);
    EXPECT_EQ(label->Tint(), m_button->disabledContentTint);
    EXPECT_NEAR(m_button->GetComponent<UIGraphic>()->Tint().a, m_button->disabledTint.a, 1e-3f) << "the face keeps its own tint";
    // The inner button sits inside the disabled one but is a control of its own, so the outer one
    // must not tint its label.
    EXPECT_EQ(innerLabel->Tint(), Vec4(1.0f));
    m_button->SetInteractable(true);
    Frames(60);
    EXPECT_EQ(label->Tint(), Vec4(1.0f));
}

TEST_F(UIPointerTest, HitsFollowTheElementsScaleAndRotation) {
    Tween::Scale(m_button->GetTransform(), 2.0f, 0.1f);
    Frames(10);
    // At twice the width the button spans x 70 to 470, so 450 is inside; unscaled it ends at 370.
    Tap(Vec2(270 + 180, 480));  // inside only at twice the width
    EXPECT_EQ(m_clicks, 1);

    m_button->GetTransform().SetLocalScale(Vec3(1));
    m_button->GetTransform().SetLocalEulerAngles(Vec3(0, 0, 90));  // now 100 wide, 200 tall
    // Turned, the button covers x 220 to 320 and y 380 to 580. The first tap, at y 570, hits only
    // because of the turn, and the second, at x 360, would hit only without it, so exactly one
    // click is added.
    Tap(Vec2(270, 480 + 90));
    Tap(Vec2(270 + 90, 480));
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(UIPointerTest, AHandlerMayDestroyItsControlOrReplaceTheScene) {
    // Destroys the control while its own click is still being delivered. After the frames below
    // m_button points to a destroyed component and must not be used again.
    m_button->onClick.AddListener([this] { GameObject::Destroy(&m_button->Object()); });
    Tap(m_centre);
    Frames(2);
    EXPECT_EQ(m_clicks, 1);
    Tap(m_centre);
    EXPECT_EQ(m_clicks, 1);

    SceneManager::Register("UITestNext", [] {});
    UIButton* again = ui::CreateButton(&m_canvas->Object(), "Again", "", Vec2(200, 100), Vec4(1));
    int loads = 0;
    again->onClick.AddListener([&loads] {
        ++loads;
        // Replaces the scene from inside the handler, taking the button with it. The counter is a
        // local of the test, so it survives, and the second tap finds nothing to click.
        Engine::Current().Scenes().LoadNow("UITestNext");
    });
    Tap(m_centre);
    Tap(m_centre);
    EXPECT_EQ(loads, 1);
}

TEST_F(UIPointerTest, HandlersBoundToAnOwnerStopWhenItIsDestroyed) {
    GameObject* panel = GameObject::Create("Panel");
    int panelClicks = 0;
    // Passing the panel as owner ties this listener to it. The fixture's listener has no owner and
    // goes on counting, hence two clicks there against one here.
    m_button->onClick.AddListener(panel, [&panelClicks] { ++panelClicks; });
    m_button->Click();
    GameObject::Destroy(panel);
    Frames(1);
    m_button->Click();
    EXPECT_EQ(panelClicks, 1);
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(UIPointerTest, ToggleFlipsOnClickAndReportsTheNewValue) {
    UIToggle* toggle = ui::CreateToggle(&m_canvas->Object(), "Switch", Vec2(100, 50), false);
    toggle->GetComponent<UIElement>()->SetAnchoredPosition(Vec2(0, 300));
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&values](bool on) { values.push_back(on); });
    const Vec2 at(270, 780);
    Tap(at);
    Tap(at);
    // The second argument suppresses the event, so the toggle is on without a new entry in values,
    // and the next tap turns it off and reports false.
    toggle->SetIsOn(true, false);
    Tap(at);
    EXPECT_EQ(values, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(toggle->IsOn());
    Frames(30);
    EXPECT_NEAR(toggle->knob->AnchoredPosition().x, toggle->knobOffX, 0.5f);
}

TEST_F(UIPointerTest, PointerAreaReportsPressAndReleasePositions) {
    UIImage* area = ui::CreateImage(&m_canvas->Object(), "Swipe", Vec2(540, 300), Vec4(0));
    // The area now covers y 30 to 330 over the full width, so the drag begins and ends inside it.
    // Its image has zero alpha and still receives the pointer.
    area->GetComponent<UIElement>()->SetAnchoredPosition(Vec2(0, -300));
    auto* pointer = area->Object().AddComponent<UIPointerArea>();
    Vec2 down(0), up(0);
    pointer->onPressed.AddListener([&down](const UIPointerEvent& e) { down = e.position; });
    pointer->onReleased.AddListener([&up](const UIPointerEvent& e) { up = e.position; });
    Drag(Vec2(100, 200), Vec2(400, 210), 3);
    EXPECT_EQ(down, Vec2(100, 200));
    EXPECT_EQ(up, Vec2(400, 210));
}

}  // namespace
}  // namespace engine::test
