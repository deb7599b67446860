#pragma once
// Plugs the UI toolkit into the frame loop. It registers itself with the
// current engine the first time a canvas is enabled, which puts it after the
// render module (added before any scene is built), so the UI is drawn over
// the 3D scene.
//
// Each frame:
//   SampleInput (step 1, after the input module's): every canvas is laid out
//     (world-follow elements placed, layout groups arranged), then the
//     primary pointer is routed: the topmost element under it that catches
//     it decides which control is pressed, dragged or clicked; then
//     text typed since the last frame goes to the focused text input.
//     Control handlers (a button's click) therefore run here, before the
//     frame's updates.
//   Render (step 8, after the render module's): lays out again (the camera
//     has moved in the late updates), builds the draw list in drawing order
//     and draws it in a few batched calls. Headless runs have no render
//     module: nothing is drawn, everything else works the same.
//   For a render module that rests on unchanged frames the module is frame
//   content: the render module has it lay out and build the draw list first,
//   and signs the list, so that any change in the interface draws the frame.
//
// The screen is the render module's window, or a headless screen (540 x 960
// unless set) when there is none.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/render/FrameContent.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Canvas;
class RenderModule;
class GameObject;
class UIPointerTarget;
class UITextInput;
class UIRenderer;
class UIWorldFollow;

// What the pointer hit: the element and the controls it belongs to.
struct UIPointerHit {
    GameObject* object = nullptr;            // the topmost element that catches the pointer
    UIPointerTarget* clickTarget = nullptr;  // nearest control taking presses, if interactable
    UIPointerTarget* dragTarget = nullptr;   // nearest control taking drags (a scroll view)
    bool blockedByDisabled = false;          // a control was hit but is not interactable
};

// A piece of typed text or an editing key, for the focused text input.
struct UITextEvent {
    enum class Kind { Text, Backspace, Submit };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8, for Kind::Text
};

class UIModule : public EngineModule, public FrameContent {
public:
    static constexpr Vec2 DEFAULT_SCREEN{540.0f, 960.0f};
    // Screen pixels the pointer moves, once pressed, before a drag begins
    // (per 960 pixels of screen height, so a phone and a window feel alike).
    static constexpr float DRAG_THRESHOLD = 12.0f;

    // The current engine's module, added on first use.
    static UIModule& Get();
    // The current engine's module, or none.
    static UIModule* Existing();
    // The screen the UI lays out on: the window's drawable size, else the
    // headless screen of the current module, else DEFAULT_SCREEN.
    static Vec2 CurrentScreenSize();
    // Whether the pointer was over an element that catches it at the last
    // input pass (so game code can ignore presses the UI took).
    static bool IsPointerOverUI();

    UIModule();
    ~UIModule() override;
    UIModule(const UIModule&) = delete;
    UIModule& operator=(const UIModule&) = delete;

    void SetHeadlessScreenSize(Vec2 size) { m_headlessScreen = size; }

    // Lays out every canvas now (done anyway before input and drawing).
    void UpdateLayout();
    // For runs in which nothing reads the layout between frames (headless,
    // no script): the input pass then lays out only when the pointer goes
    // down or a press on the UI is in progress, and skips it otherwise.
    // Drawing, HitTest's callers and IsPointerOverUI still see a fresh layout.
    static void SetLayoutOnDemand(bool onDemand) { s_layoutOnDemand = onDemand; }
    // The topmost element under screen pixel `px` (origin bottom-left), as of
    // the last layout.
    UIPointerHit HitTest(Vec2 px) const;
    // How far, in screen pixels, a press must move to become a drag.
    float DragThreshold() const;
    // Builds what the next draw would submit, in drawing order.
    const UIDrawList& BuildDrawList();
    // What the last Render drew (draw calls, quads).
    const UIDrawStats& LastDrawStats() const { return m_stats; }

    // Text entry. With a window, typed text and the Backspace and Enter keys
    // arrive from the device; tests and scripts queue them here.
    void QueueText(const std::string& utf8);
    void QueueBackspace();
    void QueueSubmit();
    UITextInput* FocusedInput() const { return m_focused.Get(); }
    void Focus(UITextInput* input);

    // Used by the toolkit's components.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(UIWorldFollow* follow);
    void Unregister(UIWorldFollow* follow);

    void SampleInput() override;
    void Render() override;
    void AddToSignature(FrameSignature& signature) override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    struct CanvasFrame;

    void LayoutCanvas(Canvas& canvas, CanvasFrame& frame);
    void OrderCanvases();
    void SpareFrames();
    std::unique_ptr<CanvasFrame> TakeFrame(const Canvas* canvas);
    void RoutePointer();
    void PrepareFrames();
    bool InputNeedsLayout() const;
    void PointerDown(const Ref<UIPointerTarget>& click, const Ref<UIPointerTarget>& drag, Vec2 px);
    void PointerMoved(Vec2 px);
    void PointerUp(const Ref<UIPointerTarget>& over, Vec2 px);
    void DeliverText();
    void HookDeviceText();
    void JoinFrameContent();

    std::vector<Canvas*> m_canvases;  // enabled, in enabling order
    std::vector<UIWorldFollow*> m_followers;
    std::vector<UIWorldFollow*> m_followerScratch;  // the followers being applied
    static constexpr std::size_t RESERVED_CANVASES = 32;
    std::vector<std::unique_ptr<CanvasFrame>> m_frames;  // last layout, drawing order
    std::vector<std::unique_ptr<CanvasFrame>> m_spareFrames;  // reused, so a layout allocates nothing
    Vec2 m_headlessScreen = DEFAULT_SCREEN;
    Vec2 m_screen = DEFAULT_SCREEN;

    // Pointer routing.
    Ref<UIPointerTarget> m_pressed;
    Ref<UIPointerTarget> m_dragCandidate;
    bool m_dragging = false;
    Vec2 m_pressPosition{0.0f};
    Vec2 m_lastPosition{0.0f};
    bool m_pointerOverUI = false;
    bool m_pointerOverUIStale = false;  // the input pass skipped the layout and the hit test
    static inline bool s_layoutOnDemand = false;

    // Text entry; the device callback may fill the queue from SDL's event pump.
    Ref<UITextInput> m_focused;
    std::mutex m_textMutex;
    std::vector<UITextEvent> m_textQueue;
    bool m_deviceTextHooked = false;

    UIDrawList m_drawList;
    bool m_drawListReady = false;     // built for this frame's signature, not drawn yet
    RenderModule* m_contentOf = nullptr;  // the render module that signs this module's draw list
    UIDrawStats m_stats;
    std::unique_ptr<UIRenderer> m_renderer;
    bool m_rendererFailed = false;
    int m_gpuGeneration = 0;  // the render module's, when m_renderer was made
};

}  // namespace engine
