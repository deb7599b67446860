/*
 * Runs the frame function until it returns false, then the finish function once. The desktop does
 * this in a plain loop; the browser build hands a heap-allocated BrowserLoop to BrowserStep on
 * each animation frame.
 */
#include "engine/core/FrameLoop.h"

#include <chrono>
#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserLoop {
    FrameLoop::Frame frame;
    FrameLoop::Finish finish;
    // Negative until the first step, which therefore reports 0 seconds.
    double lastMs = -1.0;
    bool first = true;
};

// Tells the page (its test hooks and loading screen) that a frame was drawn.
EM_JS(void, kestrova_frame_drawn, (int first), {
    if (first && Module.onFirstFrame) Module.onFirstFrame();
});

void BrowserStep(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    const double now = emscripten_get_now();
    const float real = loop->lastMs < 0.0 ? 0.0f : static_cast<float>((now - loop->lastMs) / 1000.0);
    loop->lastMs = now;
    if (!loop->frame(real)) {
        // Cancelled before the delete, so no later step receives the freed loop.
        emscripten_cancel_main_loop();
        loop->finish();
        delete loop;
        return;
    }
    kestrova_frame_drawn(loop->first ? 1 : 0);
    loop->first = false;
}

}  // namespace

int FrameLoop::Run(Frame frame, Finish finish) {
    // On the heap because Run's stack is given up; BrowserStep deletes it.
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
    // 0 frames per second: follow the display's animation frames.
    emscripten_set_main_loop_arg(BrowserStep, loop, 0, 1);
    return 0;  // not reached
}

#else

int FrameLoop::Run(Frame frame, Finish finish) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    float real = 0.0f;
    while (frame(real)) {
        const auto now = Clock::now();
        // Spans the whole previous pass, so the second frame gets the first one's duration.
        real = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    return finish();
}

#endif

}  // namespace engine
