#pragma once
// Default behaviour of every action. The type tag is the name of the tag
// class T, computed once per tag class as the program starts (actions are
// made often, mid-race, and the first of a kind should not pay for it).
#include "ai/IAction.h"
#include "foundation/TypeName.h"

template <class T>
class AbstractAction : public IAction {
public:
    const std::string& Type() const override { return s_type; }
    bool Finished() const override { return _finished; }
    int Priority() const override { return 0; }  // nothing reads it
    void Cancel() override { _finished = true; }
    void Dispose() override {}
    bool Filter(const IAction& act) override {
        (void)act;
        return false;
    }
    int GetCode() const override { return 0; }
    void Pause() override { _paused = true; }
    void Prepare() override {}
    bool Ready(int liftTime = 0) override {
        (void)liftTime;
        return true;
    }
    bool Replace(const IAction& act) override {
        (void)act;
        return false;
    }
    void Resume() override { _paused = false; }
    void Synchronization() override {}
    void Update() override {}

    void SetFinished(bool value) { _finished = value; }

protected:
    bool _finished = false;
    bool _paused = false;  // set and cleared; nothing reads it

private:
    static inline const std::string s_type = TypeName<T>();
};
