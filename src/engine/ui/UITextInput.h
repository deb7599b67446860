#pragma once
// A single-line text field. A click focuses it (and, on a phone, brings up
// the keyboard); typed text is appended, Backspace removes the last
// character, Enter submits and gives the focus up, and so does a press
// anywhere else. At most `maxLength` characters (code points) are kept,
// 0 for no limit; line breaks and control characters are dropped.
//
// Shows its text in `textComponent` and, while the text is empty,
// `placeholder`; a blinking caret (a child image made on first focus)
// follows the text's end while focused.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIControl.h"

namespace engine {

class UIImage;
class UIText;

class UITextInput : public UIComponentOf<UITextInput, UIControl> {
public:
    static constexpr float CARET_BLINK = 0.5f;  // seconds on, then off
    static constexpr float CARET_WIDTH = 2.5f;  // canvas units

    Ref<UIText> textComponent;
    Ref<UIText> placeholder;
    int maxLength = 0;
    Vec4 caretColour{1.0f};
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onSubmit;   // Enter
    UIEvent<const std::string&> onEditEnded;  // focus lost, by Enter or otherwise

    const std::string& Text() const { return m_text; }
    // Sets the text (cut to maxLength) without raising onValueChanged.
    void SetText(const std::string& text);

    bool IsFocused() const;
    void Focus();
    void Unfocus();

    // Editing, as the UI module delivers it to the focused field.
    void Insert(const std::string& utf8);
    void Backspace();
    void Submit();

    void OnClicked(const UIPointerEvent& event) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

    // Called by the UI module when the focus moves away.
    void FocusLost();

private:
    void Show();
    void PlaceCaret();
    UIImage* Caret();

    std::string m_text;
    Ref<UIImage> m_caret;
    float m_blinkTime = 0.0f;
};

}  // namespace engine
