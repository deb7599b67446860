/*
 * Keeps the toast, the wait cover and the no-connection dialog as children of one long-lived
 * canvas and switches them by activating and deactivating them. Create adds the component, whose
 * OnCreate builds all three hidden; OnStart registers with the dispatcher, and Listen must be
 * called before a device screen's toasts and advertisements arrive. The advertisement is made on
 * demand on a canvas of its own, so this class has to destroy it through m_card. OnUpdate works
 * out the fade and the spin from the clock, not from a frame count.
 */
#include "ui/services/ServiceOverlay.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "foundation/NotNetArgs.h"
#include "ui/services/SimulatedAdCard.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Palette.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/TextBuilder.h"
#include "ui/theme/TypeScale.h"

using namespace engine;

namespace {

UIImage* Cover(GameObject* parent, const std::string& name, const Vec4& colour) {
    UIImage* cover = PanelBuilder::Scrim(parent, name);
    cover->colour = colour;
    return cover;
}

}  // namespace

// The canvas comes first because the component builds its elements on its own object as soon as it
// is added.
ServiceOverlay* ServiceOverlay::Create() {
    Canvas* canvas = ui::CreateCanvas(OBJECT_NAME, CanvasMode::Screen);
    canvas->sortOrder = SORT_ORDER;
    canvas->Object().SetSurvivesSceneLoad(true);
    return canvas->Object().AddComponent<ServiceOverlay>();
}

ServiceOverlay* ServiceOverlay::Find() {
    GameObject* object = GameObject::Find(OBJECT_NAME);
    return object ? object->GetComponent<ServiceOverlay>() : nullptr;
}

void ServiceOverlay::Listen(DeviceScreen& screen) {
    m_toastConnection = screen.OnToast.Subscribe([this](const std::string& text) { Toast(text); });
    m_adShownConnection = screen.OnAdShown.Subscribe([this](const AdOnScreen& ad) { ShowAd(ad); });
    m_adHiddenConnection = screen.OnAdHidden.Subscribe([this] { HideAd(); });
}

// The old card goes first: m_card holds one card, and a card does not remove itself, so
// overwriting the reference would leave the earlier canvas on screen.
void ServiceOverlay::ShowAd(const AdOnScreen& ad) {
    HideAd();
    m_card = SimulatedAdCard::Show(ad.lengthSeconds, ad.startTime, ad.close);
}

// Destroy is skipped when no engine is current, which OnDestroy may meet at shutdown; the
// reference is cleared either way.
void ServiceOverlay::HideAd() {
    if (m_card && Engine::HasCurrent()) GameObject::Destroy(&m_card->Object());
    m_card = {};
}

SimulatedAdCard* ServiceOverlay::AdCard() const { return m_card.Get(); }

void ServiceOverlay::OnCreate() {
    BuildToast(Object());
    BuildWait(Object());
    BuildNoNet(Object());
}

void ServiceOverlay::BuildToast(GameObject& canvas) {
    UIImage* pill = PanelBuilder::Panel(&canvas, "Toast", Vec2(460.0f, 64.0f), 32.0f);
    // Neither the pill nor its group takes the pointer, so taps reach whatever lies under the
    // notice.
    pill->catchesPointer = false;
    Anchoring::Place(pill, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 110.0f));
    UIText* text = TextBuilder::Body(&pill->Object(), "Text", "", Vec2(430.0f, 56.0f));
    text->colour = Palette::TEXT;
    // A long text stays on one line and shrinks to fit the pill instead of wrapping out of it.
    text->wrap = false;
    text->autoShrink = true;
    m_toastText = text;
    // The group's alpha fades the pill and its text together.
    m_toast = pill->Object().AddComponent<UIGroup>();
    m_toast->blocksPointer = false;
    pill->Object().SetActive(false);
}

void ServiceOverlay::BuildWait(GameObject& canvas) {
    UIImage* cover = Cover(&canvas, "WaitIndicator", Palette::WithAlpha(Palette::SCRIM, 0.25f));
    // The radius is half the size, 44 of 88, which makes the panel a circle; the ring below does
    // the same with 28 of 56.
    UIImage* disc = PanelBuilder::Panel(&cover->Object(), "Disc", Vec2(88.0f), 44.0f);
    Anchoring::Place(disc, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    UIImage* ring = ui::CreateImage(&disc->Object(), "Spinner", Vec2(56.0f), Palette::ACCENT, 28.0f);
    ring->ringThickness = 7.0f;
    ring->fillMethod = UIFillMethod::Radial;
    // The ring is left open by 30 percent, since a closed one would look still while it turns.
    ring->SetFillAmount(0.7f);
    ring->catchesPointer = false;
    Anchoring::Place(ring, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    m_spinner = &ring->Object();
    m_wait = &cover->Object();
    cover->Object().SetActive(false);
}

void ServiceOverlay::BuildNoNet(GameObject& canvas) {
    UIImage* shade = PanelBuilder::Scrim(&canvas, "NoNetDialog");
    UIImage* panel = PanelBuilder::Panel(&shade->Object(), "Panel", Vec2(460.0f, 300.0f));
    panel->colour = Palette::WithAlpha(Palette::PANEL, 1.0f);  // a modal: nothing shows through
    // The gradient's lower colour carries its own alpha, so it has to be made opaque separately.
    panel->gradientBottom = Palette::WithAlpha(panel->gradientBottom, 1.0f);
    Anchoring::Place(panel, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    UIText* title = TextBuilder::Title(&panel->Object(), "Title", "No connection", Vec2(420.0f, 56.0f));
    Anchoring::Place(title, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -28.0f));
    UIText* body = TextBuilder::Body(&panel->Object(), "Body", "Check your network and try again.",
                                     Vec2(400.0f, 60.0f));
    Anchoring::Place(body, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 10.0f));
    UIButton* retry = ButtonBuilder::Primary(&panel->Object(), "retryBtn", "Retry", Vec2(260.0f, 76.0f));
    Anchoring::Place(retry, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 28.0f));
    retry->onClick.AddListener(this, [this] { Retry(); });
    m_noNet = &shade->Object();
    shade->Object().SetActive(false);
}

// Both observers are registered under this object, the key OnDestroy uses to remove them. A wait
// event whose payload is not a Param is ignored.
void ServiceOverlay::OnStart() {
    Dispatcher::Instance().AddObserver(&Object(), EventName::SHOW_OR_HIDE_WAIT, [this](const std::any& payload) {
        if (const Dispatcher::Param* p = Dispatcher::AsParam(payload)) OnWait(p->intValue);
    });
    Dispatcher::Instance().AddObserver(&Object(), EventName::NO_NET, [this](const std::any& payload) {
        // The pointer form of any_cast gives null on another payload type instead of throwing, so
        // the dialog still opens, with no action to run.
        const NotNetArgs* args = std::any_cast<NotNetArgs>(&payload);
        OnNoNet(args ? args->action : nullptr);
    });
}

// The card sits on its own canvas that survives scene loads, so it would not go away with this
// object.
void ServiceOverlay::OnDestroy() {
    HideAd();
    Dispatcher::Instance().RemoveObserver(&Object(), EventName::SHOW_OR_HIDE_WAIT);
    Dispatcher::Instance().RemoveObserver(&Object(), EventName::NO_NET);
}

// Calls are not counted: after 1, 1, 0 the cover is hidden.
void ServiceOverlay::OnWait(int show) {
    if (m_wait) m_wait->SetActive(show != 0);
}

// A second notice while the dialog is open replaces the stored action, so only the latest one
// runs.
void ServiceOverlay::OnNoNet(std::function<void()> retry) {
    m_retry = std::move(retry);
    if (m_noNet) m_noNet->SetActive(true);
}

// Does nothing unless the dialog is open, so a second press cannot run the action twice.
void ServiceOverlay::Retry() {
    if (!IsNoNetShown()) return;
    m_noNet->SetActive(false);
    // The action is taken out and the dialog hidden before the call, because the action may raise
    // "noNet" again. That would store a new action and reopen the dialog, which clearing
    // afterwards would undo.
    std::function<void()> retry = std::move(m_retry);
    m_retry = nullptr;
    if (retry) retry();
}

// There is no queue: a new text replaces the current one and restarts the fade. Alpha starts at 0
// so the pill does not flash at full strength before the next update.
void ServiceOverlay::Toast(const std::string& text) {
    if (!m_toast || !m_toastText) return;
    m_toastText->SetText(text);
    m_toast->Object().SetActive(true);
    m_toast->alpha = 0.0f;
    m_toastStart = Time::UnscaledTime();
}

void ServiceOverlay::OnUpdate() {
    const float now = Time::UnscaledTime();
    if (m_spinner && m_wait && m_wait->ActiveSelf()) {
        // One turn per second; fmod keeps the angle within a turn, so at 2.25 s the 810 degrees
        // become 90.
        m_spinner->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -std::fmod(now * 360.0f, 360.0f)));
    }
    if (m_toastStart < 0.0f || !m_toast) return;
    const float age = now - m_toastStart;
    // The hold plus both fades: 3.5 + 2 * 0.3 = 4.1 seconds.
    const float total = TOAST_SECONDS + 2.0f * TOAST_FADE_SECONDS;
    if (age >= total) {
        m_toast->Object().SetActive(false);
        m_toastStart = -1.0f;
        return;
    }
    const float in = age / TOAST_FADE_SECONDS;
    const float out = (total - age) / TOAST_FADE_SECONDS;
    // The smaller ramp wins. At age 0.15 the fade in gives 0.5, in the middle both exceed 1 and
    // are clamped, and at 3.95 the fade out gives 0.5 again.
    m_toast->alpha = std::clamp(std::min(in, out), 0.0f, 1.0f);
}

bool ServiceOverlay::IsWaitShown() const { return m_wait && m_wait->ActiveSelf(); }

bool ServiceOverlay::IsNoNetShown() const { return m_noNet && m_noNet->ActiveSelf(); }

// Tells whether the object is active, so it is already true while the alpha is still 0.
bool ServiceOverlay::IsToastShown() const { return m_toast && m_toast->Object().ActiveSelf(); }

std::string ServiceOverlay::ToastText() const { return m_toastText ? m_toastText->Text() : std::string(); }
