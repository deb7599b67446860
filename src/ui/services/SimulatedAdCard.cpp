/*
 * Draws the advertisement and counts it down from a start time given by the caller. Show fills the
 * fields and then builds the elements; after that OnUpdate refreshes the number and reveals the
 * close button. Pressing the button only calls the callback, so taking the card down is left to
 * whoever made it.
 */
#include "ui/services/SimulatedAdCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Palette.h"
#include "ui/theme/TypeScale.h"

using namespace engine;

SimulatedAdCard* SimulatedAdCard::Show(float lengthSeconds, float startTime, std::function<void()> onClose) {
    Canvas* canvas = ui::CreateCanvas(OBJECT_NAME, CanvasMode::Screen);
    canvas->sortOrder = SORT_ORDER;
    canvas->Object().SetSurvivesSceneLoad(true);
    auto* card = canvas->Object().AddComponent<SimulatedAdCard>();
    card->m_length = lengthSeconds;
    card->m_start = startTime;
    card->m_onClose = std::move(onClose);
    // Build ends with an update that reads the length and start time, so they must be set before
    // it.
    card->Build();
    return card;
}

void SimulatedAdCard::Build() {
    UIImage* back = ui::CreateImage(&Object(), "Card", Vec2(0.0f), Vec4(0.93f, 0.94f, 0.97f, 1.0f));
    back->GetComponent<UIElement>()->StretchToParent();
    back->gradient = true;
    back->gradientBottom = Vec4(0.72f, 0.76f, 0.86f, 1.0f);
    const Vec4 ink = Palette::Shade(Palette::PANEL, 1.0f);
    UIText* title = ui::CreateText(&back->Object(), "Title", "Advertisement", TypeScale::TITLE,
                                   Vec2(480.0f, 60.0f), Palette::WithAlpha(ink, 1.0f));
    Anchoring::Place(title, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 70.0f));
    UIText* count = ui::CreateText(&back->Object(), "Countdown", "", TypeScale::NUMBER_HERO * 1.4f,
                                   Vec2(200.0f, 100.0f), Palette::SECONDARY);
    Anchoring::Place(count, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, -40.0f));
    m_countdown = count;
    UIButton* close = ButtonBuilder::Secondary(&back->Object(), "closeBtn", "Close", Vec2(160.0f, 60.0f));
    Anchoring::Place(close, Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(-28.0f, -48.0f));
    close->onClick.AddListener(this, [this] {
        // A copy is called, so the function stays alive even if the call gets this card destroyed
        // along with m_onClose.
        std::function<void()> onClose = m_onClose;
        if (onClose) onClose();
    });
    m_close = &close->Object();
    close->Object().SetActive(false);
    // Fills the countdown at once; with no time left the close button shows from the start.
    OnUpdate();
}

float SimulatedAdCard::SecondsLeft() const { return std::max(0.0f, m_length - (Time::UnscaledTime() - m_start)); }

bool SimulatedAdCard::IsCloseShown() const { return m_close && m_close->ActiveSelf(); }

void SimulatedAdCard::OnUpdate() {
    const float left = SecondsLeft();
    // Rounding up shows 13 for 12.4 and keeps 1 until the time is out; then the text is emptied
    // instead of showing 0.
    if (m_countdown) m_countdown->SetText(left > 0.0f ? std::to_string(static_cast<int>(std::ceil(left))) : "");
    if (m_close && left <= 0.0f && !m_close->ActiveSelf()) m_close->SetActive(true);
}
