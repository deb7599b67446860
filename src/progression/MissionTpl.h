#pragma once
// The mission sequence: the order in which mission configs are offered. Rows
// 0 and 1 seed a new profile's missions; later rows are handed out once each.
#include "progression/TplTable.h"

struct MissionTplData {
    int ID = 0;        // carried, never read
    int Configid = 0;  // id of the mission config row offered at this step

    template <class V>
    void Fields(V& v) {
        v("id", ID);
        v("configid", Configid);
    }
};

struct MissionTpl : TplTable<MissionTplData> {};
