/*
 * Holds the text of one input field and keeps its display and caret in step with it. Insert,
 * Backspace and SetText change `m_text` and call Show, which refreshes the text component and the
 * placeholder; only the first two can raise onValueChanged. The focus itself is held by UIModule,
 * so Focus and Unfocus are requests to the module and IsFocused asks it. While focused, OnUpdate
 * advances the blink clock and places the caret.
 */
#include "engine/ui/UITextInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIText.h"
#include "engine/ui/Utf8.h"

#include <cmath>

namespace engine {
namespace {

bool Printable(char32_t cp) { return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0); }

}  // namespace

// Filters before it counts, so dropped characters don't use up the limit: with maxLength 3,
// "a\nbcd" skips the line break and stops at d, leaving "abc". Malformed bytes decode to U+FFFD,
// which is printable, so they stay as replacement characters.
void UITextInput::SetText(const std::string& text) {
    std::string clean;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = utf8::Next(text, i);
        if (!Printable(cp)) continue;
        if (maxLength > 0 && count >= static_cast<std::size_t>(maxLength)) break;
        utf8::Append(clean, cp);
        ++count;
    }
    m_text = std::move(clean);
    Show();
}

bool UITextInput::IsFocused() const {
    const UIModule* module = UIModule::Existing();
    return module && module->FocusedInput() == this;
}

void UITextInput::Focus() {
    if (!IsInteractable()) return;
    UIModule::Get().Focus(this);
    m_blinkTime = 0.0f;
}

// The check keeps a field that is disabled or submitted without the focus from clearing the focus
// of another field.
void UITextInput::Unfocus() {
    if (IsFocused()) UIModule::Get().Focus(nullptr);
}

void UITextInput::FocusLost() {
    if (UIImage* caret = m_caret.Get()) caret->Object().SetActive(false);
    onEditEnded.Invoke(m_text);
}

void UITextInput::Insert(const std::string& utf8Text) {
    const std::string before = m_text;
    // The joined text is filtered again as a whole, so the limit covers old and new characters
    // together. A full field comes out unchanged and raises no event.
    SetText(m_text + utf8Text);
    m_blinkTime = 0.0f;
    if (m_text != before) onValueChanged.Invoke(m_text);
}

void UITextInput::Backspace() {
    if (m_text.empty()) return;
    utf8::PopBack(m_text);
    Show();
    m_blinkTime = 0.0f;
    onValueChanged.Invoke(m_text);
}

void UITextInput::Submit() {
    // Handlers get a copy, so one that clears or replaces the field's text doesn't alter the
    // string it was handed.
    const std::string text = m_text;
    onSubmit.Invoke(text);
    Unfocus();
}

void UITextInput::OnClicked(const UIPointerEvent&) { Focus(); }

void UITextInput::OnEnable() {
    UIControl::OnEnable();
    Show();
}

void UITextInput::OnDisable() {
    UIControl::OnDisable();
    Unfocus();
}

void UITextInput::Show() {
    if (UIText* t = textComponent.Get()) t->SetText(m_text);
    if (UIText* p = placeholder.Get()) p->Object().SetActive(m_text.empty());
}

UIImage* UITextInput::Caret() {
    // The caret is built on first use and reused afterwards; with no text component to hang it on,
    // the result is null.
    if (UIImage* caret = m_caret.Get()) return caret;
    UIText* text = textComponent.Get();
    if (!text) return nullptr;
    GameObject* object = GameObject::Create("Caret", &text->Object());
    auto* rect = object->AddComponent<UIElement>();
    rect->SetPivot(Vec2(0.0f));
    auto* caret = object->AddComponent<UIImage>();
    caret->catchesPointer = false;
    caret->cornerRadius = CARET_WIDTH * 0.5f;
    m_caret = Ref<UIImage>(caret);
    return caret;
}

void UITextInput::PlaceCaret() {
    UIText* text = textComponent.Get();
    UIImage* caret = Caret();
    if (!text || !caret) return;
    auto* rect = caret->GetComponent<UIElement>();
    // Anchored at the text's pivot, the anchored position is a point of the text's local frame.
    const UIElement* textRect = text->GetComponent<UIElement>();
    if (textRect) rect->SetAnchor(textRect->Pivot());
    rect->SetAnchoredPosition(text->CaretPosition() + Vec2(1.0f, 0.0f));
    rect->SetSize(Vec2(CARET_WIDTH, text->CaretHeight()));
    caret->colour = caretColour;
}

void UITextInput::OnUpdate() {
    UIControl::OnUpdate();
    if (!IsFocused()) return;
    m_blinkTime += Time::UnscaledDeltaTime();
    // Must come before the lookup below, because on the first focused frame this call creates the
    // caret.
    PlaceCaret();
    if (UIImage* caret = m_caret.Get()) {
        // One cycle lasts 1 second: a blink time of 0.3 shows the caret, 0.7 hides it and 1.2
        // wraps to 0.2 and shows it. Focus and edits reset the clock, so the caret is visible
        // right after them.
        const bool on = std::fmod(m_blinkTime, CARET_BLINK * 2.0f) < CARET_BLINK;
        caret->Object().SetActive(on);
    }
}

void UITextInput::OnCloned(const CloneMap& map) {
    UIControl::OnCloned(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
    map.Remap(m_caret);
}

}  // namespace engine
