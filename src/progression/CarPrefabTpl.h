#pragma once
// The race's list of car templates: entry i is the model of car row id i + 1;
// entries past the car rows are traffic-only shapes. The traffic spawner draws
// 15 distinct entries per race, so the list holds at least 15.
#include <string>
#include <vector>

#include "progression/TplTable.h"

struct CarPrefabTplData {
    int ID = 0;                // car row id this entry shows; 0 for traffic only
    std::string Template;      // car template under cars/, without ".json"
    std::string Model;         // model file under models/, without ".obj"; the template's model
    std::vector<float> Paint;  // body colour, linear RGB in [0, 1]

    template <class V>
    void Fields(V& v) {
        v("id", ID);
        v("template", Template);
        v("model", Model);
        v("paint", Paint);
    }
};

struct CarPrefabTpl : TplTable<CarPrefabTplData> {};
