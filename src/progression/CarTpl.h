#pragma once
// The car table: one row per player car model. Row i has id i + 1; the saved
// garage is matched to rows by position, the garage display and the race by id.
#include <string>
#include <vector>

#include "progression/TplTable.h"

struct CarTplData {
    int ID = 0;              // 1-based car number
    std::string Name;        // shown on the upgrade panel
    float Basespeed = 0.0f;  // top speed (m/s) at upgrade level 0
    float Topspeed = 0.0f;   // top speed at upgrade level 10
    float Basehandling = 0.0f;
    float Tophandling = 0.0f;
    float Basearmor = 0.0f;
    float Toparmor = 0.0f;
    bool Isvipcar = false;     // carried, never read
    bool Isplayercar = false;  // carried, never read
    int Unlockcost = 0;        // diamonds to unlock
    // Tuning list, read through PerformanceParams: centre-of-mass height at
    // the lowest and highest handling, motor torque (N·m) at the lowest and
    // highest speed.
    std::vector<float> Performanceparams;

    template <class V>
    void Fields(V& v) {
        v("id", ID);
        v("name", Name);
        v("basespeed", Basespeed);
        v("topspeed", Topspeed);
        v("basehandling", Basehandling);
        v("tophandling", Tophandling);
        v("basearmor", Basearmor);
        v("toparmor", Toparmor);
        v("isvipcar", Isvipcar);
        v("isplayercar", Isplayercar);
        v("unlockcost", Unlockcost);
        v("performanceparams", Performanceparams);
    }
};

struct CarTpl : TplTable<CarTplData> {};
