/*
 * Shows the service messages above the game: a toast, a wait indicator and a no-connection dialog,
 * built hidden on one canvas. The wait indicator and the dialog open through Dispatcher events,
 * the toast through a static call. OnUpdate then turns the spinner and fades the toast, both on
 * unscaled time. The dialog keeps the action to retry until its button is pressed.
 */
#include "services/ServiceOverlay.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "foundation/NotNetArgs.h"

using namespace engine;

namespace {

const Vec4 PANEL{0.07f, 0.09f, 0.17f, 0.92f};
const Vec4 RIM{1.0f, 1.0f, 1.0f, 0.12f};
const Vec4 INK{0.05f, 0.06f, 0.12f, 0.9f};
const Vec4 ACCENT{1.0f, 0.52f, 0.16f, 1.0f};
const Vec4 SHADE{0.0f, 0.0f, 0.0f, 0.55f};

// Works on any component whose object also carries a UIElement; the lookup result is used
// directly, so that is a precondition.
void Place(Component* c, Vec2 anchor, Vec2 pivot, Vec2 position) {
    UIElement* r = c->GetComponent<UIElement>();
    r->SetAnchor(anchor);
    r->SetPivot(pivot);
    r->SetAnchoredPosition(position);
}

UIImage* FullScreen(GameObject* parent, const std::string& name, const Vec4& colour) {
    UIImage* cover = ui::CreateImage(parent, name, Vec2(0.0f), colour);
    cover->GetComponent<UIElement>()->StretchToParent();
    return cover;
}

UIText* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Vec2 box,
              bool bold = true) {
    UIText* t = ui::CreateText(parent, name, text, size, box, Vec4(1.0f), bold);
    // The outline grows with the type size: 1.4 for size 20, 2.38 for size 34.
    t->outlineWidth = size * 0.07f;
    t->outlineColour = INK;
    return t;
}

}  // namespace

ServiceOverlay* ServiceOverlay::Create() {
    Canvas* canvas = ui::CreateCanvas(OBJECT_NAME, CanvasMode::Screen);
    canvas->sortOrder = SORT_ORDER;
    // Outlives scene changes, so a dialog or toast that is up during a load is not lost with the
    // old scene.
    canvas->Object().SetSurvivesSceneLoad(true);
    return canvas->Object().AddComponent<ServiceOverlay>();
}

ServiceOverlay* ServiceOverlay::Current() { return s_current.Get(); }

// With no overlay present the text is dropped, not queued.
void ServiceOverlay::ShowToast(const std::string& text) {
    if (ServiceOverlay* overlay = Current()) overlay->Toast(text);
}

void ServiceOverlay::OnCreate() {
    s_current = this;
    BuildToast(Object());
    BuildWait(Object());
    BuildNoNet(Object());
}

void ServiceOverlay::BuildToast(GameObject& canvas) {
    UIImage* pill = ui::CreateImage(&canvas, "Toast", Vec2(440.0f, 64.0f), PANEL, 32.0f);
    pill->outlineWidth = 1.5f;
    pill->outlineColour = RIM;
    // A toast is only information, so neither the pill nor its group may take touches meant for
    // what lies beneath.
    pill->catchesPointer = false;
    Place(pill, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 120.0f));
    UIText* text = Label(&pill->Object(), "Text", "", 20.0f, Vec2(410.0f, 56.0f), false);
    text->autoShrink = true;
    m_toastText = text;
    // The group carries the alpha that OnUpdate fades, so the pill and its text need no separate
    // handling.
    m_toast = pill->Object().AddComponent<UIGroup>();
    m_toast->blocksPointer = false;
    pill->Object().SetActive(false);
}

void ServiceOverlay::BuildWait(GameObject& canvas) {
    UIImage* cover = FullScreen(&canvas, "WaitIndicator", Vec4(0.0f, 0.0f, 0.0f, 0.25f));
    UIImage* disc = ui::CreateImage(&cover->Object(), "Disc", Vec2(84.0f), PANEL, 42.0f);
    Place(disc, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    UIImage* ring = ui::CreateImage(&disc->Object(), "Spinner", Vec2(56.0f), ACCENT, 28.0f);
    ring->ringThickness = 7.0f;
    ring->fillMethod = UIFillMethod::Radial;
    // The gap in the ring is what makes the turning visible; a full ring would look the same at
    // every angle.
    ring->SetFillAmount(0.7f);
    ring->catchesPointer = false;
    Place(ring, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    m_spinner = &ring->Object();
    m_wait = &cover->Object();
    cover->Object().SetActive(false);
}

void ServiceOverlay::BuildNoNet(GameObject& canvas) {
    UIImage* shade = FullScreen(&canvas, "NoNetDialog", SHADE);
    UIImage* panel = ui::CreateImage(&shade->Object(), "Panel", Vec2(440.0f, 280.0f), PANEL, 26.0f);
    panel->outlineWidth = 1.5f;
    panel->outlineColour = RIM;
    panel->shadow = true;
    Place(panel, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    UIText* title = Label(&panel->Object(), "Title", "No connection", 34.0f, Vec2(400.0f, 50.0f));
    Place(title, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -26.0f));
    UIText* body = Label(&panel->Object(), "Body", "Check your network and try again.", 20.0f,
                         Vec2(380.0f, 60.0f), false);
    body->wrap = true;
    Place(body, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 6.0f));
    UIButton* retry = ui::CreateButton(&panel->Object(), "retryBtn", "Retry", Vec2(220.0f, 64.0f), ACCENT);
    Place(retry, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 26.0f));
    retry->onClick.AddListener(this, [this] { Retry(); });
    m_noNet = &shade->Object();
    shade->Object().SetActive(false);
}

// The observers are registered under this object and capture this, so OnDestroy has to remove
// both.
void ServiceOverlay::OnStart() {
    Dispatcher::Instance().AddObserver(&Object(), EventName::SHOW_OR_HIDE_WAIT, [this](const std::any& payload) {
        // A payload of another type is ignored and leaves the indicator as it is.
        if (const Dispatcher::Param* p = Dispatcher::AsParam(payload)) OnWait(p->intValue);
    });
    Dispatcher::Instance().AddObserver(&Object(), EventName::NO_NET, [this](const std::any& payload) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
        // dialog then still opens, but Retry merely closes it.
        const NotNetArgs* args = std::any_cast<NotNetArgs>(&payload);
        OnNoNet(args ? args->action : nullptr);
    });
}

void ServiceOverlay::OnDestroy() {
    Dispatcher::Instance().RemoveObserver(&Object(), EventName::SHOW_OR_HIDE_WAIT);
    Dispatcher::Instance().RemoveObserver(&Object(), EventName::NO_NET);
}

// Requests are not counted: after two shows a single hide is enough to remove the indicator.
void ServiceOverlay::OnWait(int show) {
    if (m_wait) m_wait->SetActive(show != 0);
}

// A second call while the dialog is open replaces the stored action, so only the latest one is
// retried.
void ServiceOverlay::OnNoNet(std::function<void()> retry) {
    m_retry = std::move(retry);
    if (m_noNet) m_noNet->SetActive(true);
}

void ServiceOverlay::Retry() {
    // A press that arrives once the dialog is hidden does nothing, so one failure is retried at
    // most once.
    if (!IsNoNetShown()) return;
    m_noNet->SetActive(false);
    // The action is taken out, and the dialog hidden, before it runs. It may fail at once and
    // raise NO_NET again, which stores a new action and reopens the dialog; clearing up afterwards
    // would wipe that out.
    std::function<void()> retry = std::move(m_retry);
    m_retry = nullptr;
    if (retry) retry();
}

// There is one pill, so a new text replaces the one showing and the fade starts over from
// transparent.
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
        // One turn per second, clockwise by the minus sign. At 2.25 s the product is 810, fmod
        // leaves 90 and the angle is -90.
        m_spinner->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -std::fmod(now * 360.0f, 360.0f)));
    }
    // A negative start time means that no toast is running.
    if (m_toastStart < 0.0f || !m_toast) return;
    const float age = now - m_toastStart;
    // The full life is the hold time plus one fade at each end.
    const float total = TOAST_SECONDS + 2.0f * TOAST_FADE_SECONDS;
    if (age >= total) {
        m_toast->Object().SetActive(false);
        m_toastStart = -1.0f;
        return;
    }
    const float in = age / TOAST_FADE_SECONDS;
    const float out = (total - age) / TOAST_FADE_SECONDS;
    // The smaller ramp wins. Half a fade after the start, in is 0.5 and so is alpha; during the
    // hold both ramps are at least 1 and the clamp gives 1; half a fade before the end, out brings
    // it back to 0.5.
    m_toast->alpha = std::clamp(std::min(in, out), 0.0f, 1.0f);
}

bool ServiceOverlay::IsWaitShown() const { return m_wait && m_wait->ActiveSelf(); }

bool ServiceOverlay::IsNoNetShown() const { return m_noNet && m_noNet->ActiveSelf(); }

bool ServiceOverlay::IsToastShown() const { return m_toast && m_toast->Object().ActiveSelf(); }

// The text stays after the toast has faded, since only the object is switched off; IsToastShown
// tells whether it is still up.
std::string ServiceOverlay::ToastText() const { return m_toastText ? m_toastText->Text() : std::string(); }
