#pragma once
// The level table. The level to race next is picked from it by the player's
// level index; id 0 is the teaching level, which counts for no mission.
#include <string>
#include <vector>

#include "progression/LevelObjective.h"
#include "progression/TplTable.h"

struct LevelTplData {
    int ID = 0;
    int Resid = 0;       // race scene "Track<resid>"
    int Type = 0;        // a LevelType value
    int Difficulty = 0;  // traffic grade, 1 (sparse) to 5 (dense)
    int Levelimg = 0;    // number of the loading screen's level picture
    int Distance = 0;    // carried, never read
    // Bonus levels: [0] the number of gems, [1] where the gem strip ends (m).
    std::vector<float> Floatparams;
    std::string Name;  // shown on the loading screen
    // Three objectives, a star each (progression/LevelObjective.h).
    std::vector<LevelObjective> Objectives;
    int Starbonus = 0;  // diamonds paid for each star won on this level for the first time

    template <class V>
    void Fields(V& v) {
        v("id", ID);
        v("resid", Resid);
        v("type", Type);
        v("difficulty", Difficulty);
        v("levelimg", Levelimg);
        v("distance", Distance);
        v("floatparams", Floatparams);
        v("name", Name);
        v("objectives", Objectives);
        v("starbonus", Starbonus);
    }
};

struct LevelTpl : TplTable<LevelTplData> {};
