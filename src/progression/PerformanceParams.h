#pragma once
// Named access to a car row's tuning list. A list shorter than four entries
// reads 0 for the missing ones (the content check reports such rows).
#include "progression/CarTpl.h"

class PerformanceParams {
public:
    static float GetBaseComY(const CarTplData& tpl) { return Entry(tpl, 0); }
    static float GetTopComY(const CarTplData& tpl) { return Entry(tpl, 1); }
    static float GetBaseMotorTorque(const CarTplData& tpl) { return Entry(tpl, 2); }
    static float GetTopMotorTorque(const CarTplData& tpl) { return Entry(tpl, 3); }

    static constexpr int COUNT = 4;

private:
    static float Entry(const CarTplData& tpl, std::size_t index) {
        return index < tpl.Performanceparams.size() ? tpl.Performanceparams[index] : 0.0f;
    }
};
