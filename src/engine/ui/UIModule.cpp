/*
 * Lays out the canvases, routes the pointer and typed text to their controls, and builds and draws
 * the quads. UpdateLayout turns the registered canvases into frames, which are lists of nodes in
 * drawing order; BuildDrawList reads them forwards to paint, and HitTest backwards to find the
 * topmost element. SampleInput lays out when input needs it, while AddToSignature lays out and
 * leaves a finished draw list for Render, which otherwise makes its own. Nodes hold plain
 * pointers, so destroying an object or unregistering a canvas drops the last layout.
 */
#include "engine/ui/UIModule.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphFieldCache.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UILayoutGroup.h"
#include "engine/ui/UIPointerTarget.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UITextInput.h"
#include "engine/ui/UIWorldFollow.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {

// One element as the last layout placed it.
struct UINode {
    GameObject* object = nullptr;
    // From the element's local frame to screen pixels; HitTest inverts it.
    Mat3 toScreen{1.0f};
    UIRect rect;
    // The opacity from the groups only. A graphic's own alpha is part of the colour it builds
    // with.
    float alpha = 1.0f;
    // Smallest x and y, then largest x and y, in screen pixels. The default is wide enough to cut
    // nothing off.
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
    bool blocksPointer = true;
};

struct UIModule::CanvasFrame {
    // In a spare frame this may name a canvas that is gone, so TakeFrame compares the pointer but
    // does not follow it.
    Canvas* canvas = nullptr;
    bool visible = true;
    std::vector<UINode> nodes;  // drawing order
};

namespace {

// Boxes that do not overlap give a minimum above the maximum, which no point passes in InClip: x
// from 0 to 10 with x from 20 to 30 gives 20 to 10.
Vec4 Intersect(const Vec4& a, const Vec4& b) {
    return Vec4(std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w));
}

// The screen-aligned box around a local rectangle.
Vec4 ScreenBox(const Mat3& toScreen, const UIRect& r) {
    const Vec2 corners[4] = {r.min, Vec2(r.Max().x, r.min.y), r.Max(), Vec2(r.min.x, r.Max().y)};
    // Starts inside out so that the first corner sets all four sides. For a rotated rectangle the
    // box is larger than the rectangle, and so is the area left visible.
    Vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
    for (const Vec2& c : corners) {
        const Vec2 p = ui::Apply(toScreen, c);
        box = Vec4(std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y));
    }
    return box;
}

bool InClip(const Vec4& clip, Vec2 p) { return p.x >= clip.x && p.y >= clip.y && p.x <= clip.z && p.y <= clip.w; }

// One catching graphic is enough. An object without any, such as a bare container, lets the
// pointer through.
bool CatchesPointer(const GameObject& object) {
    for (const auto& c : object.Components()) {
        const auto* g = dynamic_cast<const UIGraphic*>(c.get());
        if (g && g->Enabled() && g->catchesPointer && !g->IsDestroyed()) return true;
    }
    return false;
}

// A canvas inside another is visited as part of the outer one's tree; giving it a frame of its own
// would draw it twice.
bool HasCanvasAbove(const GameObject& object) {
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
        if (ui::FindExact<Canvas>(*o)) return true;
    }
    return false;
}

// What a parent hands down. Visit changes its own copy, so siblings start from the same state.
struct VisitState {
    Mat3 toScreen{1.0f};
    UIRect rect;
    float alpha = 1.0f;
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
    bool blocksPointer = true;
};

// Adds the object before its children, which makes the list the drawing order. An inactive,
// destroyed or hidden object leaves out its whole subtree. For the canvas's own object `root` is
// true, since LayoutCanvas has already set its rectangle and matrix.
void Visit(GameObject& object, const VisitState& parent, bool root, std::vector<UINode>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    VisitState s = parent;
    if (UIElement* r = ui::FindExact<UIElement>(object); r && !root) {
        if (r->IsHidden()) return;
        r->SyncTransformIn(parent.rect);
        s.toScreen = parent.toScreen * r->LocalMatrixIn(parent.rect);
        s.rect = r->RectIn(parent.rect);
    }
    if (const UIGroup* g = ui::FindExact<UIGroup>(object); g && g->Enabled()) {
        // A group of 0.8 under an inherited 0.5 gives 0.4, or 0.8 if it ignores the groups above.
        s.alpha = g->ignoreGroupsAbove ? g->alpha : s.alpha * g->alpha;
        s.blocksPointer = g->ignoreGroupsAbove ? g->blocksPointer : s.blocksPointer && g->blocksPointer;
    }
    if (const UIClip* m = ui::FindExact<UIClip>(object); m && m->Enabled()) {
        // Uses the object's own rectangle, set above, so the clip applies to the object's graphics
        // as well as to its children. Nested clips can only narrow.
        s.clip = Intersect(s.clip, ScreenBox(s.toScreen, s.rect));
    }
    out.push_back({&object, s.toScreen, s.rect, s.alpha, s.clip, s.blocksPointer});
    for (GameObject* child : object.Children()) Visit(*child, s, false, out);
}

// Typed text and editing keys from SDL, while a window is open.
int DeviceTextWatch(void* userdata, SDL_Event* event) {
    // SDL may call an event watch from another thread, so nothing here touches a text field:
    // events are queued under a lock and DeliverText hands them over.
    auto* module = static_cast<UIModule*>(userdata);
    if (event->type == SDL_TEXTINPUT) {
        module->QueueText(event->text.text);
    } else if (event->type == SDL_KEYDOWN) {
        const SDL_Keycode key = event->key.keysym.sym;
        if (key == SDLK_BACKSPACE) module->QueueBackspace();
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) module->QueueSubmit();
    }
    return 1;
}

}  // namespace

// Room for the canvases of a busy screen, so that one more shown mid-race
// (an effect's) grows no list.
UIModule::UIModule() {
    m_frames.reserve(RESERVED_CANVASES);
    m_spareFrames.reserve(RESERVED_CANVASES);
}

UIModule::~UIModule() {
    // The module that was joined may have been replaced or destroyed since, so the pointer is used
    // only if it is still the current one.
    if (m_contentOf && RenderModule::Find() == m_contentOf) m_contentOf->RemoveContent(this);
    if (m_deviceTextHooked && SDL_WasInit(SDL_INIT_VIDEO)) SDL_DelEventWatch(DeviceTextWatch, this);
}

UIModule& UIModule::Get() {
    Engine& engine = Engine::Current();
    if (UIModule* m = engine.GetModule<UIModule>()) return *m;
    return *engine.AddModule<UIModule>();
}

UIModule* UIModule::Existing() { return Engine::HasCurrent() ? Engine::Current().GetModule<UIModule>() : nullptr; }

// A window without a size, or no render module, falls back to the headless size, and without a UI
// module to the default.
Vec2 UIModule::CurrentScreenSize() {
    if (RenderModule* render = RenderModule::Find()) {
        const Window& w = render->GetWindow();
        if (w.Width() > 0 && w.Height() > 0) return Vec2(static_cast<float>(w.Width()), static_cast<float>(w.Height()));
    }
    if (const UIModule* m = Existing()) return m->m_headlessScreen;
    return DEFAULT_SCREEN;
}

bool UIModule::IsPointerOverUI() {
    UIModule* m = Existing();
    if (!m) return false;
    // SampleInput sets the stale flag when it skips the layout. The first question after that pays
    // for a layout and a hit test, and later ones reuse the answer.
    if (m->m_pointerOverUIStale) {
        m->UpdateLayout();
        const Vec2 raw = InputModule::Current().PointerPosition();
        // The pointer's y counts down from the top and screen pixels count up from the bottom: 100
        // on a screen 720 high becomes 620.
        m->m_pointerOverUI = m->HitTest(Vec2(raw.x, m->m_screen.y - raw.y)).object != nullptr;
        m->m_pointerOverUIStale = false;
    }
    return m->m_pointerOverUI;
}

void UIModule::Register(Canvas* canvas) { m_canvases.push_back(canvas); }

void UIModule::Unregister(Canvas* canvas) {
    std::erase(m_canvases, canvas);
    // Frames of the last layout may still point to this canvas.
    SpareFrames();
}

void UIModule::Register(UIWorldFollow* follow) { m_followers.push_back(follow); }
void UIModule::Unregister(UIWorldFollow* follow) { std::erase(m_followers, follow); }

// A node may name the object or one of its children. Until the next layout there are no frames, so
// HitTest finds nothing.
void UIModule::OnObjectDestroyed(GameObject&) { SpareFrames(); }

// Drops the last layout (it may name objects that are gone) and keeps its
// frames, with the room their node lists have, for the next one.
void UIModule::SpareFrames() {
    for (auto& frame : m_frames) {
        frame->nodes.clear();
        m_spareFrames.push_back(std::move(frame));
    }
    m_frames.clear();
}

// ---------------------------------------------------------------------------
// Layout

void UIModule::OrderCanvases() {
    SpareFrames();
    for (Canvas* c : m_canvases) {
        if (!c->IsActiveAndEnabled() || HasCanvasAbove(c->Object())) continue;
        m_frames.push_back(TakeFrame(c));  // spare frames come with their nodes cleared
        m_frames.back()->canvas = c;
        m_frames.back()->visible = true;
    }
    // World-anchored canvases first, far to near; then screen canvases by sort
    // order. A stable insertion sort: a few canvases, and no buffer to allocate.
    const auto before = [](const CanvasFrame& a, const CanvasFrame& b) {
        // World canvases at depths 5 and 20 with screen canvases of sort order 1 and 0 come out as
        // depth 20, depth 5, order 0, order 1.
        const bool worldA = a.canvas->mode == CanvasMode::WorldAnchored;
        const bool worldB = b.canvas->mode == CanvasMode::WorldAnchored;
        if (worldA != worldB) return worldA;
        if (worldA) return a.canvas->ViewDepth() > b.canvas->ViewDepth();
        return a.canvas->sortOrder < b.canvas->sortOrder;
    };
    for (std::size_t i = 1; i < m_frames.size(); ++i) {
        // The comparison is strict, so canvases that tie stay in the order they were registered.
        for (std::size_t j = i; j > 0 && before(*m_frames[j], *m_frames[j - 1]); --j) {
            std::swap(m_frames[j], m_frames[j - 1]);
        }
    }
}

// The spare frame this canvas had last time, whose node list already has
// room for the canvas's elements; else any spare one, else a new one.
std::unique_ptr<UIModule::CanvasFrame> UIModule::TakeFrame(const Canvas* canvas) {
    auto it = std::find_if(m_spareFrames.begin(), m_spareFrames.end(),
                           [canvas](const auto& f) { return f->canvas == canvas; });
    // The last one is taken because erasing it moves no other frame.
    if (it == m_spareFrames.end() && !m_spareFrames.empty()) it = m_spareFrames.end() - 1;
    if (it == m_spareFrames.end()) return std::make_unique<CanvasFrame>();
    std::unique_ptr<CanvasFrame> frame = std::move(*it);
    m_spareFrames.erase(it);
    return frame;
}

void UIModule::LayoutCanvas(Canvas& canvas, CanvasFrame& frame) {
    frame.nodes.clear();
    frame.visible = canvas.IsVisible();
    // The frame stays in the list without nodes, and both HitTest and BuildDrawList pass over it.
    if (!frame.visible) return;
    VisitState root;
    root.toScreen = canvas.RootToScreen();
    const UIElement* r = ui::FindExact<UIElement>(canvas.Object());
    const Vec2 size = canvas.Size();
    // Without an element of its own the canvas is centred on its origin: a size of 800 by 600
    // starts at (-400, -300).
    root.rect = r ? r->Rect() : UIRect{-size * 0.5f, size};
    Visit(canvas.Object(), root, true, frame.nodes);
}

// The screen, the canvases in drawing order, and the camera's aspect: kept
// every frame, laid out or not, since game code may read the aspect.
void UIModule::PrepareFrames() {
    m_screen = CurrentScreenSize();
    OrderCanvases();
    // Projections need the camera's aspect to match the screen (the render
    // module keeps it so; headless, this does).
    const bool projects = !m_followers.empty() || std::any_of(m_frames.begin(), m_frames.end(), [](const auto& f) {
        return f->canvas->mode == CanvasMode::WorldAnchored;
    });
    if (projects) {
        // The lower bound of 1 keeps a screen without height from dividing by zero.
        if (Camera* camera = Camera::Main()) camera->SetAspect(m_screen.x / std::max(m_screen.y, 1.0f));
    }
}

// The order matters. PrepareFrames lists the canvases and sets the aspect that projections need,
// layout groups and followers then do their work, and LayoutCanvas comes last because nodes are
// copies: an element moved afterwards keeps its old place in them until the next layout.
void UIModule::UpdateLayout() {
    PrepareFrames();
    for (const auto& frame : m_frames) UILayoutGroup::ArrangeTree(frame->canvas->Object());
    m_followerScratch.assign(m_followers.begin(), m_followers.end());  // Apply may (un)register followers
    for (UIWorldFollow* f : m_followerScratch) f->Apply();
    for (const auto& frame : m_frames) LayoutCanvas(*frame->canvas, *frame);
}

// ---------------------------------------------------------------------------
// Pointer

UIPointerHit UIModule::HitTest(Vec2 px) const {
    UIPointerHit hit;
    for (auto f = m_frames.rbegin(); f != m_frames.rend(); ++f) {
        const CanvasFrame& frame = **f;
        if (!frame.visible) continue;
        for (auto n = frame.nodes.rbegin(); n != frame.nodes.rend(); ++n) {
            // The cheap tests come first, so the matrix is inverted only for elements that could
            // be hit.
            if (!n->blocksPointer || !InClip(n->clip, px) || !CatchesPointer(*n->object)) continue;
            // The point is taken into the element's local frame, so a rotated or scaled element is
            // tested by its true outline and not by its screen box.
            if (!n->rect.Contains(ui::Apply(glm::inverse(n->toScreen), px))) continue;
            hit.object = n->object;
            for (GameObject* o = n->object; o; o = o->Parent()) {
                for (UIPointerTarget* t : o->GetComponents<UIPointerTarget>()) {
                    if (!t->IsActiveAndEnabled()) continue;
                    // The nearest enabled control that takes presses settles the press: if it is
                    // not interactable, none further out receives it. The search for a drag target
                    // goes on regardless.
                    if (!hit.clickTarget && !hit.blockedByDisabled && t->TakesPresses()) {
                        if (t->IsInteractable()) hit.clickTarget = t;
                        else hit.blockedByDisabled = true;
                    }
                    if (!hit.dragTarget && t->TakesDrags() && t->IsInteractable()) hit.dragTarget = t;
                }
                if (o == &frame.canvas->Object()) break;
            }
            return hit;
        }
    }
    return hit;
}

// Scales with the screen's height, so on a screen twice as high as the default the pointer may
// move twice as many pixels before a drag starts.
float UIModule::DragThreshold() const { return DRAG_THRESHOLD * m_screen.y / DEFAULT_SCREEN.y; }

namespace {

UIPointerEvent MakeEvent(Vec2 px, Vec2 press, Vec2 delta) { return {px, press, delta}; }

}  // namespace

void UIModule::PointerDown(const Ref<UIPointerTarget>& click, const Ref<UIPointerTarget>& drag, Vec2 px) {
    // A press anywhere but on the focused field takes the focus away.
    if (m_focused && click.Get() != static_cast<UIPointerTarget*>(m_focused.Get())) Focus(nullptr);
    // Both candidates are remembered, and PointerMoved decides later whether the press turns into
    // a drag.
    m_pressed = click;
    m_dragCandidate = drag;
    m_dragging = false;
    m_pressPosition = m_lastPosition = px;
    if (UIPointerTarget* t = m_pressed.Get()) {
        // The state is set before the handler runs; nothing touches the control after OnPressed,
        // which may destroy it.
        t->SetHeld(true);
        t->SetPointerInside(true);
        t->OnPressed(MakeEvent(px, px, Vec2(0.0f)));
    }
}

void UIModule::PointerMoved(Vec2 px) {
    const Vec2 delta = px - m_lastPosition;
    // Updated before any return, so the next delta starts here even while no drag is going on.
    m_lastPosition = px;
    if (m_dragging) {
        if (UIPointerTarget* d = m_dragCandidate.Get()) d->OnDragged(MakeEvent(px, m_pressPosition, delta));
        return;
    }
    // The distance has to exceed the threshold: with a threshold of 10, a press at (100, 100)
    // moved to (106, 108) is exactly 10 away and is not yet a drag.
    if (!m_dragCandidate || glm::length(px - m_pressPosition) <= DragThreshold()) return;
    // The press becomes a drag: the pressed control lets go without a click.
    m_dragging = true;
    if (UIPointerTarget* p = m_pressed.Get()) {
        p->SetHeld(false);
        p->SetPointerInside(false);
        p->OnReleased(MakeEvent(px, m_pressPosition, delta));
    }
    // With no pressed control left, the release cannot turn into a click.
    m_pressed.Reset();
    // Looked up only now, because OnReleased may have destroyed the target; it is looked up again
    // after OnDragStarted for the same reason.
    if (UIPointerTarget* d = m_dragCandidate.Get()) {
        d->OnDragStarted(MakeEvent(px, m_pressPosition, Vec2(0.0f)));
        // The whole way from the press, so the content does not lag the pointer.
        if (UIPointerTarget* again = m_dragCandidate.Get()) {
            again->OnDragged(MakeEvent(px, m_pressPosition, px - m_pressPosition));
        }
    }
}

void UIModule::PointerUp(const Ref<UIPointerTarget>& over, Vec2 px) {
    // RoutePointer calls PointerMoved with the same position first, so the delta is zero when the
    // call comes from there.
    const UIPointerEvent event = MakeEvent(px, m_pressPosition, px - m_lastPosition);
    if (m_dragging) {
        if (UIPointerTarget* d = m_dragCandidate.Get()) d->OnDragEnded(event);
    } else if (UIPointerTarget* p = m_pressed.Get()) {
        p->SetHeld(false);
        p->SetPointerInside(false);
        // OnReleased may destroy the control, so it is reached through a reference afterwards.
        const Ref<UIPointerTarget> pressed(p);
        p->OnReleased(event);
        // A click needs the same control to be under the pointer at release, still alive and still
        // interactable after OnReleased.
        if (UIPointerTarget* still = pressed.Get(); still && over.Get() == still && still->IsInteractable()) {
            still->OnClicked(event);
        }
    }
    // Cleared on each path, so no press or drag carries over to the next one.
    m_pressed.Reset();
    m_dragCandidate.Reset();
    m_dragging = false;
}

void UIModule::RoutePointer() {
    const Input& input = InputModule::Current();
    const Vec2 raw = input.PointerPosition();
    const Vec2 px(raw.x, m_screen.y - raw.y);
    const UIPointerHit hit = HitTest(px);
    m_pointerOverUI = hit.object != nullptr;
    m_pointerOverUIStale = false;
    // Held as references: a handler may destroy objects or load a scene.
    const Ref<UIPointerTarget> click(hit.clickTarget);
    const Ref<UIPointerTarget> drag(hit.dragTarget);
    // The order lets a press and release that fall in one frame still make a click. The move comes
    // before the release, so a last jump past the threshold ends as a drag and not as a click.
    if (input.PointerWentDown()) PointerDown(click, drag, px);
    if (input.PointerHeld() || input.PointerWentUp()) PointerMoved(px);
    if (input.PointerWentUp()) PointerUp(click, px);
    // While a press is held, the control learns whether the pointer is still over it. After a
    // release or the start of a drag there is no pressed control and nothing happens.
    if (UIPointerTarget* p = m_pressed.Get()) p->SetPointerInside(click.Get() == p);
}

// ---------------------------------------------------------------------------
// Text entry

void UIModule::QueueText(const std::string& utf8) {
    // The device watch may add events while DeliverText takes them, so access to the queue goes
    // through this lock.
    const std::lock_guard lock(m_textMutex);
    m_textQueue.push_back({UITextEvent::Kind::Text, utf8});
}

void UIModule::QueueBackspace() {
    const std::lock_guard lock(m_textMutex);
    m_textQueue.push_back({UITextEvent::Kind::Backspace, {}});
}

void UIModule::QueueSubmit() {
    const std::lock_guard lock(m_textMutex);
    m_textQueue.push_back({UITextEvent::Kind::Submit, {}});
}

void UIModule::Focus(UITextInput* input) {
    if (m_focused.Get() == input) return;
    const Ref<UITextInput> previous = m_focused;
    // Changed before FocusLost is called, so a handler that asks for the focus sees the new state
    // and may move it again.
    m_focused = Ref<UITextInput>(input);
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (input) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    if (UITextInput* p = previous.Get()) p->FocusLost();
}

void UIModule::HookDeviceText() {
    // There may be no window at first, so SampleInput tries this each time until video is up. The
    // flag keeps the watch from being added twice, which would double the typed text.
    if (m_deviceTextHooked || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_AddEventWatch(DeviceTextWatch, this);
    m_deviceTextHooked = true;
}

void UIModule::DeliverText() {
    std::vector<UITextEvent> events;
    {
        // The queue is emptied under the lock, but the events are delivered without it, so a
        // field's handler can queue text without a deadlock.
        const std::lock_guard lock(m_textMutex);
        events.swap(m_textQueue);
    }
    for (const UITextEvent& e : events) {
        // Asked again for each event, since handling one may move or clear the focus.
        UITextInput* input = m_focused.Get();
        // With no active field the remaining events are dropped, not kept for the next field to
        // gain focus.
        if (!input || !input->IsActiveAndEnabled()) break;
        switch (e.kind) {
            case UITextEvent::Kind::Text: input->Insert(e.text); break;
            case UITextEvent::Kind::Backspace: input->Backspace(); break;
            case UITextEvent::Kind::Submit: input->Submit(); break;
        }
    }
}

// ---------------------------------------------------------------------------
// Frame hooks

// Whether this input pass needs the layout: always, unless laying out on
// demand with nothing drawn, no press starting and none on the UI going on
// (then the pointer's moves and release touch no element).
bool UIModule::InputNeedsLayout() const {
    if (!s_layoutOnDemand || RenderModule::Find()) return true;
    return InputModule::Current().PointerWentDown() || m_pressed || m_dragCandidate || m_dragging;
}

// Joins the render module's frame content (once per render module).
void UIModule::JoinFrameContent() {
    RenderModule* render = RenderModule::Find();
    // Compared by address, so a render module that replaces an earlier one is joined in its turn.
    if (!render || render == m_contentOf) return;
    render->AddContent(this);
    m_contentOf = render;
}

void UIModule::SampleInput() {
    HookDeviceText();
    JoinFrameContent();
    if (InputNeedsLayout()) {
        // The pointer is tested against the nodes, so they have to be up to date before it is
        // routed.
        UpdateLayout();
        RoutePointer();
    } else {
        PrepareFrames();
        const Input& input = InputModule::Current();
        const Vec2 raw = input.PointerPosition();
        // No press or drag is going on in this branch, so the call only records the position for
        // the next delta.
        if (input.PointerHeld() || input.PointerWentUp()) PointerMoved(Vec2(raw.x, m_screen.y - raw.y));
        m_pointerOverUIStale = true;
    }
    // Comes after the pointer, so text typed in the frame of a click goes to the field focused by
    // that click.
    DeliverText();
}

const UIDrawList& UIModule::BuildDrawList() {
    m_drawList.Clear();
    for (const auto& frame : m_frames) {
        if (!frame->visible) continue;
        for (const UINode& node : frame->nodes) {
            // Applies to drawing only: HitTest does not look at the alpha, so a fully faded group
            // still catches the pointer unless it stops blocking it.
            if (node.alpha <= 0.0f) continue;
            UIDrawContext context;
            context.toScreen = node.toScreen;
            context.clip = node.clip;
            context.alpha = node.alpha;
            // Several graphics on one object draw in the order of its components, each over the
            // one before.
            for (const auto& c : node.object->Components()) {
                auto* g = dynamic_cast<UIGraphic*>(c.get());
                if (g && g->Enabled() && !g->IsDestroyed()) g->Build(m_drawList, context, node.rect);
            }
        }
    }
    return m_drawList;
}

void UIModule::AddToSignature(FrameSignature& signature) {
    UpdateLayout();
    BuildDrawList();
    // Tells Render that the list is current, which saves a second layout in the same frame.
    m_drawListReady = true;
    // The fields add up to 30 floats: six of type Vec4 and three of type Vec2. Padding bytes would
    // have no set value and could make equal frames differ.
    static_assert(sizeof(UIVertex) == 30 * sizeof(float), "vertices are signed as their bytes: no padding");
    signature.Add(m_screen);
    signature.AddBytes(m_drawList.Vertices().data(), m_drawList.Vertices().size() * sizeof(UIVertex));
    // A change of picture can leave the vertices as they were, so the textures are signed as well.
    for (const UIBatch& b : m_drawList.Batches()) {
        signature.Add(b.texture);
        signature.Add(b.firstQuad);
        signature.Add(b.quadCount);
    }
}

void UIModule::Render() {
    GlyphFieldCache::Shared().FrameEnded();
    JoinFrameContent();
    RenderModule* render = RenderModule::Find();
    // The flag is cleared even if nothing is drawn below, so a list left over from this frame is
    // not taken for a current one later.
    const bool ready = std::exchange(m_drawListReady, false);
    if (!render || !render->DrawingThisFrame()) return;
    if (!ready) {
        UpdateLayout();
        BuildDrawList();
    }
    if (render->GpuGeneration() != m_gpuGeneration) {  // the GL context came back: new GL objects
        m_gpuGeneration = render->GpuGeneration();
        m_renderer.reset();
        // A failure under the old context says nothing about the new one, so another attempt is
        // allowed.
        m_rendererFailed = false;
    }
    // After a failed start the flag prevents another attempt, and another logged error, on each
    // frame.
    if (!m_renderer && !m_rendererFailed) {
        m_renderer = std::make_unique<UIRenderer>();
        std::string error;
        if (!m_renderer->Init(&error)) {
            Log::Error(Str("the user interface cannot be drawn: ", error));
            m_renderer.reset();
            m_rendererFailed = true;
        }
    }
    if (m_renderer) m_stats = m_renderer->Draw(m_drawList, render->GetWindow().Width(), render->GetWindow().Height());
}

}  // namespace engine
