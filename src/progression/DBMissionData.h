#pragma once
// The saved missions, stored as compact JSON under "MissionJson":
// {"index":1,"missions":[{"configId":3,"progress":12},{"configId":1,"progress":0}]}
#include <vector>

struct DBMission {
    int configId = 0;  // id of the mission config row
    int progress = 0;

    template <class V>
    void Fields(V& v) {
        v("configId", configId);
        v("progress", progress);
    }
};

struct DBMissionData {
    int index = 0;                    // position in the mission sequence of the last row handed out
    std::vector<DBMission> missions;  // the open missions, in display order

    template <class V>
    void Fields(V& v) {
        v("index", index);
        v("missions", missions);
    }
};
