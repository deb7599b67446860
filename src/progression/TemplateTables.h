#pragma once
// The content tables of the game, as read from tables/ in the content folder.
#include "progression/CarPrefabTpl.h"
#include "progression/CarTpl.h"
#include "progression/LevelTpl.h"
#include "progression/MissionConfigTpl.h"
#include "progression/MissionTpl.h"

struct TemplateTables {
    CarTpl carTpls;
    LevelTpl levelTpls;
    MissionConfigTpl missionConfigTpls;
    MissionTpl missionTpls;
    CarPrefabTpl carPrefabTpls;
};
