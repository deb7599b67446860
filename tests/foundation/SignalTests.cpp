#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Signal.h"

namespace {

using IntSignal = Signal<int>;

}  // namespace

// A delivery goes to the listeners of its start, in order: one unsubscribed
// or subscribed by a handler takes effect from the next raise on.
TEST(Signal, DeliversToTheListenersOfItsStartWhateverHandlersChange) {
    IntSignal signal;
    std::vector<std::string> calls;
    IntSignal::Connection second;
    IntSignal::Connection late;
    IntSignal::Connection first = signal.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.Disconnect();
        if (v == 1) late = signal.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = signal.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    signal.Raise(1);
    signal.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2", "late 2"}));
}

TEST(Signal, AHandlerMayRaiseItAgainOrDestroyIt) {
    auto signal = std::make_unique<IntSignal>();
    std::vector<int> calls;
    IntSignal::Connection a = signal->Subscribe([&](int v) {
        calls.push_back(v);
        if (v > 0) signal->Raise(v - 1);
    });
    IntSignal::Connection b = signal->Subscribe([&](int v) {
        calls.push_back(100 + v);
        if (v == 2) signal.reset();  // the rest of this delivery still runs
    });
    signal->Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 1, 0, 100, 101, 102}));
    EXPECT_EQ(signal, nullptr);
}
