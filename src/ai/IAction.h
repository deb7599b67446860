#pragma once
// A driving action: a small object bound to one car that steers it step by
// step until it decides it is done. Actions live in the car's ActionMgr,
// which arbitrates newcomers through Filter and Replace.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/BlockPool.h"

class IAction {
public:
    virtual ~IAction() = default;
    // Brings the action's effect up to date at once.
    virtual void Synchronization() = 0;
    // True: the newcomer `act` takes this action's place.
    virtual bool Replace(const IAction& act) = 0;
    // Once, when the action becomes current.
    virtual void Prepare() = 0;
    // True: the newcomer `act` is rejected.
    virtual bool Filter(const IAction& act) = 0;
    // One physics step of driving.
    virtual void Update() = 0;
    // Marks the action finished from outside.
    virtual void Cancel() = 0;
    // The last call on an action that leaves the manager.
    virtual void Dispose() = 0;
    virtual bool Ready(int liftTime = 0) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool Finished() const = 0;
    virtual int Priority() const = 0;
    // The action's type tag; several kinds may share one.
    virtual const std::string& Type() const = 0;
    virtual int GetCode() const = 0;
};

using ActionPtr = std::shared_ptr<IAction>;

// Makes an action in recycled memory: cars ask for new actions all race long
// (a lane return every frame while one drifts, cruising after it), and a few
// per car are alive at a time.
template <class T, class... Args>
std::shared_ptr<T> MakeAction(Args&&... args) {
    return std::allocate_shared<T>(engine::BlockPool::Allocator<T>{}, std::forward<Args>(args)...);
}
