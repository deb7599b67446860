#pragma once
// The mission configs: one row per kind of mission with its reward and the
// progress it needs. Id 1 is the advertisement mission mixed into the sequence.
#include <string>

#include "progression/TplTable.h"

struct MissionConfigTplData {
    int ID = 0;
    int Type = 0;       // a MissionTpye value
    int Reward = 0;     // diamonds paid on collection
    int Condition = 0;  // progress needed; progress is capped at it
    std::string Desc;   // shown on the mission item

    template <class V>
    void Fields(V& v) {
        v("id", ID);
        v("type", Type);
        v("reward", Reward);
        v("condition", Condition);
        v("desc", Desc);
    }
};

struct MissionConfigTpl : TplTable<MissionConfigTplData> {};
