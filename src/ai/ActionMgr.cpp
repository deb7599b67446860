#include "ai/ActionMgr.h"

void ActionMgr::Update() {
    if (!_current) ShiftAction();
    if (!_current) return;
    if (!_current->Finished()) {
        ActionPtr running = _current;  // keeps the action alive if its Update replaces it
        running->Update();
        if (!_current || !_current->Finished()) return;
    }
    ActionPtr done = std::move(_current);
    _current.reset();
    done->Dispose();
}

void ActionMgr::ShiftAction() {
    if (_actions.empty()) return;
    _current = _actions.front();
    _actions.pop_front();
    _current->Prepare();
}

void ActionMgr::AddAction(ActionPtr act, bool immediately) {
    if (!act) return;
    if (_current && !_current->Finished()) {
        if (_current->Filter(*act)) {
            act->Cancel();
            act->Dispose();
            return;
        }
        if (_current->Replace(*act)) {
            ActionPtr replaced = std::move(_current);
            _current.reset();
            replaced->Cancel();
            replaced->Dispose();
        }
    }
    for (ActionPtr& queued : _actions) {
        if (queued->Filter(*act)) {
            act->Cancel();
            act->Dispose();
            return;
        }
        if (queued->Replace(*act)) {
            ActionPtr replaced = std::move(queued);
            queued = std::move(act);
            replaced->Cancel();
            replaced->Dispose();
            return;
        }
    }
    if (immediately) {
        _actions.push_front(std::move(act));
    } else {
        _actions.push_back(std::move(act));
    }
}

void ActionMgr::CancelActionByType(const std::string& type) {
    for (const ActionPtr& queued : _actions) {
        if (queued->Type() == type) queued->Cancel();
    }
    if (_current && _current->Type() == type) _current->Cancel();
}

ActionPtr ActionMgr::GetFirstActionByType(const std::string& type) const {
    if (_current && _current->Type() == type) return _current;
    for (const ActionPtr& queued : _actions) {
        if (queued->Type() == type) return queued;
    }
    return nullptr;
}

void ActionMgr::CleanActions() {
    if (_current) _current->Cancel();
    for (const ActionPtr& queued : _actions) queued->Cancel();
    _actions = {};  // dropped without Dispose
}

void ActionMgr::Synchronization() {
    if (_current) _current->Synchronization();
    while (!_actions.empty()) {
        ActionPtr last = _actions.back();
        last->Prepare();
        last->Synchronization();
        _actions.pop_back();
    }
}

void ActionMgr::Dispose() {
    std::deque<ActionPtr> queued;
    queued.swap(_actions);
    for (const ActionPtr& a : queued) a->Dispose();
    if (_current) {
        ActionPtr current = std::move(_current);
        _current.reset();
        current->Dispose();
    }
}
