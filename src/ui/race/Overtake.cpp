/*
 * Drives the overtake sign from the race's overtake signal, with one reaction for each result. A
 * success cancels leftover fades, refreshes the labels, slides the widget in and refills the ring;
 * a timeout fades the parts and then parks the widget; a break parks it at once. The ring is
 * display only: the end of a streak comes from the race's signal, not from the drain finishing.
 */
#include "ui/race/Overtake.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITween.h"
#include "race/RaceView.h"
#include "race/GameManager.h"

using engine::Tween;
using engine::UITween;
using engine::Vec2;

void Overtake::OnCreate() {
    rt = GetComponent<engine::UIElement>();
    // Read here because OnEnable parks the widget at OUT_X, after which this position would be the
    // parked one.
    if (rt) m_defaultPt = rt->AnchoredPosition();
    if (GemsContent) m_gemsPt = GemsContent->AnchoredPosition();
}

void Overtake::OnEnable() {
    m_game = GameManager::Instance()->GetGame();
    if (m_game) {
        m_onOvertake = m_game->OnOvertake.Subscribe([this](OvertakeResult r, int v) { OnOvertakeHandler(r, v); });
    }
    MoveOut();
}

void Overtake::OnDisable() { m_onOvertake.Disconnect(); }

void Overtake::OnOvertakeHandler(OvertakeResult result, int value) {
    switch (result) {
        case OvertakeResult::Success: OnSuccess(value); break;
        case OvertakeResult::Timeout: OnTimeout(); break;
        case OvertakeResult::Broken: OnBroken(); break;
    }
}

void Overtake::OnSuccess(int value) {
    // An unfinished SignTween would end in MoveOut and park the widget that this success is
    // bringing in, and an old GemsTween would slide the new label away early.
    for (Tween* t : {&SignTween, &OvertakeTween, &ComboTween, &GemsTween}) {
        t->Kill();
        *t = Tween();
    }
    if (engine::UIImage* sign = SignImage()) UITween::Fade(*sign, 1.0f, 0.01f);
    if (engine::UIText* caption = Caption(OvertakeContent)) UITween::Fade(*caption, 1.0f, 0.01f);
    if (engine::UIText* combo = Caption(ComboContent)) UITween::Fade(*combo, 1.0f, 0.01f);
    if (GemsContent) UITween::AnchorMoveX(*GemsContent, m_gemsPt.x, GEMS_SLIDE_TIME);

    Jump(SignContent.Get(), m_signJump);
    Jump(OvertakeContent.Get(), m_captionJump);
    Jump(GemsContent.Get(), m_gemsJump);
    if (GemsTxt) GemsTxt->SetText("+" + std::to_string(value));

    // A streak of 5 gives (4 % 3) + 1 = 2 and shows Combo x2; a streak of 4 gives 1 and hides the
    // item.
    const int combo = ComboMultiplier(m_game ? m_game->ContinuousOvertake() : 1);
    if (ComboItem) ComboItem->SetActive(combo > 1);
    if (combo > 1) {
        if (ComboTxt) ComboTxt->SetText("Combo x" + std::to_string(combo));
        Jump(ComboContent.Get(), m_comboJump);
    }

    MoveIn();
    RestartCountDown();
    if (GemsContent) {
        GemsTween = UITween::AnchorMoveX(*GemsContent, GEMS_OUT_X, GEMS_SLIDE_TIME).SetDelay(GEMS_SHOW_TIME);
    }
}

void Overtake::OnTimeout() {
    if (engine::UIImage* sign = SignImage()) {
        // Only the sign's fade parks the widget, and it does so on completion, so the parts fade
        // in place first.
        SignTween = UITween::Fade(*sign, 0.0f, FADE_TIME).OnComplete([this] { MoveOut(); });
    }
    if (engine::UIText* caption = Caption(OvertakeContent)) OvertakeTween = UITween::Fade(*caption, 0.0f, FADE_TIME);
    if (engine::UIText* combo = Caption(ComboContent)) ComboTween = UITween::Fade(*combo, 0.0f, FADE_TIME);
}

void Overtake::OnBroken() {
    // Placed under the parent, so the effect doesn't move away with the parked widget.
    if (BrokenEffPrefab) engine::GameObject::Instantiate(*BrokenEffPrefab, Object().Parent());
    MoveOut();
}

void Overtake::MoveOut() {
    // A slide-in still running would pull the widget back from its parked place.
    m_moveInTween.Kill();
    m_moveInTween = Tween();
    if (rt) rt->SetAnchoredPosition(Vec2(OUT_X, m_defaultPt.y));
}

void Overtake::MoveIn() {
    if (!rt) return;
    m_moveInTween.Kill();
    m_moveInTween = UITween::AnchorMoveX(*rt, m_defaultPt.x, MOVE_IN_TIME).OnComplete([this] { m_moveInTween = Tween(); });
}

void Overtake::RestartCountDown() {
    m_countDown.Kill();
    if (!SignCover) return;
    SignCover->SetFillAmount(1.0f);
    m_countDown = UITween::Fill(*SignCover, 0.0f, RaceView::TIME_CONTINUOUS_OVERTAKE);
}

// A quick 10 % pop and back; a jump still running is cut short first, so
// repeated jumps always return to the rest size.
void Overtake::Jump(engine::UIElement* rect, Tween& jump) {
    if (!rect) return;
    jump.Kill();
    if (auto* image = rect->GetComponent<engine::UIImage>()) image->SetAlpha(1.0f);
    rect->GetTransform().SetLocalScale(engine::Vec3(1.0f));
    // Two yoyo loops make one trip up to 1.1 and back to 1, 0.1 seconds in all.
    jump = Tween::Scale(rect->GetTransform(), JUMP_SCALE, JUMP_TIME).SetLoops(2, engine::LoopType::Yoyo);
}

engine::UIImage* Overtake::SignImage() const {
    return SignContent ? SignContent->GetComponent<engine::UIImage>() : nullptr;
}

engine::UIText* Overtake::Caption(const engine::Ref<engine::UIElement>& content) const {
    return content ? content->GetComponent<engine::UIText>() : nullptr;
}
