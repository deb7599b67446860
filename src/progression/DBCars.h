#pragma once
// The saved garage, stored as compact JSON under "CarsModelJson":
// {"DefaultCarIdx":0,"cars":[{"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":false},...]}
// One record per car row, matched by position; records past the car rows
// are kept as they are.
#include <vector>

struct DBCarInfo {
    int SpeedLevel = 0;
    int HandlingLevel = 0;
    int ArmorLevel = 0;
    bool Locked = true;

    template <class V>
    void Fields(V& v) {
        v("SpeedLevel", SpeedLevel);
        v("HandlingLevel", HandlingLevel);
        v("ArmorLevel", ArmorLevel);
        v("Locked", Locked);
    }
};

struct DBCars {
    int DefaultCarIdx = 0;  // position of the selected car in `cars`
    std::vector<DBCarInfo> cars;

    template <class V>
    void Fields(V& v) {
        v("DefaultCarIdx", DefaultCarIdx);
        v("cars", cars);
    }
};
