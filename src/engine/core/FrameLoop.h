#pragma once
// Drives displayed frames. `frame(realSeconds)` runs once per displayed frame
// with the real time since the previous one (0 the first time) and returns
// false to stop; `finish()` then runs once and gives the exit status.
//
// On the desktop Run loops until then and returns that status. In the browser
// the page's animation frames call `frame`: Run never returns to its caller
// (the call stack is given up so the page can draw), so everything the two
// functions use must be owned by them, never borrowed from the caller's stack.
// After `finish` the page stops calling, with the runtime left alive.
#include <functional>

namespace engine {

class FrameLoop {
public:
    using Frame = std::function<bool(float realSeconds)>;
    using Finish = std::function<int()>;

    static int Run(Frame frame, Finish finish);
};

}  // namespace engine
