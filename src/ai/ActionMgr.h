#pragma once
// A car's queue of driving actions with at most one current action.
//
// Update, once per physics step: shift the first queued action in (Prepare)
// if none is current; update the current one unless it is finished; dispose
// it at the end of the step in which it finished. AddAction arbitrates: the
// current unfinished action, then each queued one in order, may reject the
// newcomer (Filter) or yield its place to it (Replace); otherwise the newcomer
// is appended (or put first with `immediately`). The newest request wins
// except where an action's Filter says otherwise.
//
// Re-entry: an action's Update may add actions to this same manager. An
// action kept alive by a local reference survives its own replacement.
#include <string>
#include <vector>

#include "ai/IAction.h"

class ActionMgr {
public:
    void Update();
    void AddAction(ActionPtr act, bool immediately = false);
    void ShiftAction();
    void CancelActionByType(const std::string& type);
    ActionPtr GetFirstActionByType(const std::string& type) const;
    void CleanActions();
    void Synchronization();
    void Dispose();
    // Queued actions, the current one not counted.
    int Size() const { return static_cast<int>(m_actions.size()); }
    const ActionPtr& Current() const { return m_current; }
    const std::vector<ActionPtr>& GetActions() const { return m_actions; }

private:
    ActionPtr m_current;
    // A few at most: a vector, which keeps its room as actions come and go
    // (a deque's blocks are given back and taken again as the queue moves).
    std::vector<ActionPtr> m_actions;
};
