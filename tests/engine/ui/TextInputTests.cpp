/*
 * Drives a text field as a player would: taps move the focus, while text, backspaces and Enter are
 * queued on UIModule and reach the focused field in the next frame. Each test gets a fresh field
 * without focus, so a tap on m_field has to come before typing. The checks cover the stored text,
 * the placeholder, the events and the caret.
 */
#include "UIFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITextInput.h"

namespace engine::test {
namespace {

// A nickname field at the screen's centre, at most 8 characters.
class UITextInputTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_input = ui::CreateTextInput(&m_canvas->Object(), "Nickname", Vec2(300, 60), "Your name", 8);
        m_input->onSubmit.AddListener([this](const std::string& s) { m_submitted.push_back(s); });
    }
    // Runs a frame after queueing, so that the text has been handled before the caller checks the
    // field.
    void Type(const std::string& text) {
        UIModule::Get().QueueText(text);
        Frames(1);
    }
    bool PlaceholderShown() const { return m_input->placeholder->Object().ActiveSelf(); }

    UITextInput* m_input = nullptr;
    std::vector<std::string> m_submitted;
    // Centre of the fixture's default 540 x 960 screen.
    const Vec2 m_field{270, 480};
};

TEST_F(UITextInputTest, TypingGoesToTheFocusedFieldOnly) {
    Type("lost");
    EXPECT_EQ(m_input->Text(), "");
    Tap(m_field);
    EXPECT_TRUE(m_input->IsFocused());
    Type("  Ace ");
    EXPECT_EQ(m_input->Text(), "  Ace ");
    EXPECT_EQ(m_input->textComponent->Text(), "  Ace ");
    EXPECT_FALSE(PlaceholderShown());

    Tap(Vec2(20, 20));  // a press anywhere else takes the focus away
    EXPECT_FALSE(m_input->IsFocused());
    Type("x");
    EXPECT_EQ(m_input->Text(), "  Ace ");
}

TEST_F(UITextInputTest, EditingKeepsTheLimitAndWholeCharacters) {
    Tap(m_field);
    Type("caf\xC3\xA9\n\t\x01!");  // é is one character; controls and line breaks are dropped
    EXPECT_EQ(m_input->Text(), "caf\xC3\xA9!");
    // Five characters are in the field already, é being one of them in two bytes, so three of the
    // six digits fit.
    Type("123456");
    EXPECT_EQ(m_input->Text(), "caf\xC3\xA9!123") << "cut at 8 characters";
    // Four presses within one frame each count: they take 3, 2, 1 and the exclamation mark.
    for (int i = 0; i < 4; ++i) UIModule::Get().QueueBackspace();
    Frames(1);
    EXPECT_EQ(m_input->Text(), "caf\xC3\xA9");
    UIModule::Get().QueueBackspace();
    Frames(1);
    EXPECT_EQ(m_input->Text(), "caf");

    // Two presses more than the three characters left; the surplus does nothing.
    for (int i = 0; i < 5; ++i) UIModule::Get().QueueBackspace();
    Frames(1);
    EXPECT_EQ(m_input->Text(), "");
    EXPECT_TRUE(PlaceholderShown());
}

TEST_F(UITextInputTest, EnterSubmitsAndEndsTheEdit) {
    std::vector<std::string> ended;
    m_input->onEditEnded.AddListener([&ended](const std::string& s) { ended.push_back(s); });
    Tap(m_field);
    Type("Ace");
    UIModule::Get().QueueSubmit();
    Frames(1);
    EXPECT_EQ(m_submitted, std::vector<std::string>{"Ace"});
    EXPECT_EQ(ended, std::vector<std::string>{"Ace"});
    EXPECT_FALSE(m_input->IsFocused());

    // Text set from code is cut to 8 characters too.
    m_input->SetText("a very long nickname");
    EXPECT_EQ(m_input->Text(), "a very l");
    m_input->SetInteractable(false);
    Tap(m_field);
    EXPECT_FALSE(m_input->IsFocused());
}

TEST_F(UITextInputTest, CaretBlinksAtTheEndOfTheTextWhileFocused) {
    Tap(m_field);
    Type("Ace");
    GameObject* caret = m_input->textComponent->Object().FindChild("Caret");
    ASSERT_TRUE(caret);
    const UIText& text = *m_input->textComponent;
    // At this screen size a canvas unit is one pixel, so the caret's offset within the text
    // element adds straight to its screen position.
    const float expectedX = text.GetComponent<UIElement>()->ScreenPosition().x + text.CaretPosition().x + 1.0f;
    EXPECT_NEAR(caret->GetComponent<UIElement>()->ScreenPosition().x, expectedX, 1e-3f);
    int shown = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        shown += caret->ActiveSelf() ? 1 : 0;
    }
    // Wide bounds around half of the 60 frames, so the blink may start at any phase.
    EXPECT_GT(shown, 20);
    EXPECT_LT(shown, 40);
    Tap(Vec2(20, 20));
    EXPECT_FALSE(caret->ActiveSelf());
}

}  // namespace
}  // namespace engine::test
