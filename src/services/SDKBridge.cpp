/*
 * Delayed calls run as engine routines: the callable is taken by value, so the coroutine keeps it
 * through the wait.
 */
#include "services/SDKBridge.h"

void SDKBridge::StartCoroutine(engine::Component& host, std::function<void()> action, float delaySeconds) {
    host.StartRoutine(DelayToInvokeDo(std::move(action), delaySeconds));
}

engine::Routine SDKBridge::DelayToInvokeDo(std::function<void()> action, float delaySeconds) {
    co_await engine::WaitForSeconds{delaySeconds};
    if (action) action();
}
