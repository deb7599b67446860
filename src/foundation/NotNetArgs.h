#pragma once
#include <functional>

// Payload of "noNet": what to do to retry, and a close action the game never sets.
struct NotNetArgs {
    std::function<void()> closeAction;
    std::function<void()> action;
};
