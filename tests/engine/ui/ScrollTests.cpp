#include "UIFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIScrollView.h"

namespace engine::test {
namespace {

// A 300-wide horizontal list of ten 100 x 80 buttons, 10 apart, centred on
// the screen: content 1090 wide, so 790 to scroll.
class UIScrollTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_view = MakeList(m_items);
        UIModule::Get().UpdateLayout();
    }
    UIScrollView* MakeList(std::vector<UIElement*>& items) {
        UIScrollView* view = ui::CreateScrollView(&m_canvas->Object(), "List", Vec2(300, 100), true, 10.0f);
        for (int i = 0; i < 10; ++i) {
            UIButton* item = ui::CreateButton(&view->content->Object(), "Item", "", Vec2(100, 80), Vec4(1));
            item->onClick.AddListener([this, i] { m_clicked.push_back(i); });
            items.push_back(item->GetComponent<UIElement>());
        }
        return view;
    }
    // Screen x of an item's centre.
    float ItemX(int i) const { return m_items[i]->ScreenPosition().x; }

    UIScrollView* m_view = nullptr;
    std::vector<UIElement*> m_items;
    std::vector<int> m_clicked;
};

TEST_F(UIScrollTest, CentringAnItemScrollsAsFarAsTheEndsAllow) {
    EXPECT_FLOAT_EQ(m_view->content->Size().x, 1090.0f);
    struct Case {
        int item;
        float normalized;
    };
    // Item i's centre is 50 + 110 i from the content's left edge; the middle
    // of the viewport is 150 from its left: (50 + 110 i - 150) / 790.
    const Case cases[] = {{0, 0.0f}, {1, 10.0f / 790.0f}, {5, 450.0f / 790.0f}, {9, 1.0f}};
    for (const Case& c : cases) {
        m_view->CenterOn(*m_items[c.item]);
        EXPECT_NEAR(m_view->HorizontalNormalizedPosition(), c.normalized, 1e-4f) << "item " << c.item;
    }
    m_view->CenterOn(*m_items[5]);
    EXPECT_NEAR(ItemX(5), 270.0f, 1e-3f) << "a middle item lands in the middle of the screen";

    // A list filled and centred within one frame, before any layout pass.
    std::vector<UIElement*> fresh;
    UIScrollView* other = MakeList(fresh);
    other->CenterOn(*fresh[5]);
    EXPECT_NEAR(other->HorizontalNormalizedPosition(), 450.0f / 790.0f, 1e-4f);

    // Animated: it gets there over the duration.
    m_view->SetHorizontalNormalizedPosition(0.0f);
    m_view->CenterOn(*m_items[3], 0.5f);
    Frames(10);
    EXPECT_GT(m_view->HorizontalNormalizedPosition(), 0.0f);
    Frames(30);
    EXPECT_NEAR(ItemX(3), 270.0f, 1e-2f);
}

TEST_F(UIScrollTest, DraggingMovesTheContentWithThePointerAndCancelsThePress) {
    SetScreen(Vec2(1080, 1920));  // two pixels per canvas unit
    m_view->inertia = false;
    const float before = ItemX(2);
    // Leftwards by 200 pixels, starting on item 2.
    Down(Vec2(before, 960));
    for (int i = 1; i <= 4; ++i) MoveTo(Vec2(before - 50.0f * static_cast<float>(i), 960));
    EXPECT_TRUE(m_view->IsDragging());
    EXPECT_NEAR(ItemX(2), before - 200.0f, 1e-3f);
    Up();
    EXPECT_TRUE(m_clicked.empty()) << "the press became a drag";
    EXPECT_NEAR(m_view->HorizontalNormalizedPosition(), 100.0f / 790.0f, 1e-4f);

    // A small wobble is still a click.
    Down(Vec2(ItemX(3), 960));
    MoveTo(Vec2(ItemX(3) + 6.0f, 960));
    Up();
    EXPECT_EQ(m_clicked, std::vector<int>{3});
    // Items scrolled out of the viewport are clipped away and cannot be hit.
    Tap(Vec2(ItemX(4), 960));  // on screen, right of the viewport
    EXPECT_EQ(m_clicked, std::vector<int>{3});
}

TEST_F(UIScrollTest, ReleasedContentGlidesToAStopAndSpringsBackFromTheEnds) {
    Drag(Vec2(400, 480), Vec2(200, 480), 4);  // a quick flick to the left
    const float released = m_view->HorizontalNormalizedPosition();
    EXPECT_LT(m_view->Velocity().x, 0.0f);
    Frames(10);
    EXPECT_GT(m_view->HorizontalNormalizedPosition(), released);
    Frames(300);
    EXPECT_EQ(m_view->Velocity(), Vec2(0.0f));
    const float stopped = m_view->HorizontalNormalizedPosition();
    EXPECT_LE(stopped, 1.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(m_view->HorizontalNormalizedPosition(), stopped);

    // Pulled 200 pixels past the start, it follows less than the pointer, then returns.
    m_view->SetHorizontalNormalizedPosition(0.0f);
    const float rest = ItemX(0);
    Down(Vec2(270, 480));
    for (int i = 1; i <= 5; ++i) MoveTo(Vec2(270.0f + 40.0f * static_cast<float>(i), 480));
    EXPECT_GT(ItemX(0), rest + 20.0f);
    EXPECT_LT(ItemX(0), rest + 150.0f);
    Up();
    Frames(120);
    EXPECT_NEAR(m_view->HorizontalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(ItemX(0), rest, 1e-2f);
}

}  // namespace
}  // namespace engine::test
