#pragma once
// Holds the content tables for the whole process. The first TemplateManager
// met serves every scene: it survives scene loads, and a manager placed in a
// later scene removes itself. A manager fills its tables from the content
// folder when it is created (the files are read once per process); code that
// needs other rows, such as a test, may replace them afterwards.
//
// Instance() finds the live manager, or a manager among the scene objects, or
// creates one; it needs a running engine.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/CarPrefabTpl.h"
#include "progression/CarTpl.h"
#include "progression/LevelTpl.h"
#include "progression/MissionConfigTpl.h"
#include "progression/MissionTpl.h"

class TemplateManager : public engine::ComponentOf<TemplateManager> {
public:
    static constexpr const char* OBJECT_NAME = "TemplateManager";

    CarTpl carTpls;
    LevelTpl levelTpls;
    MissionConfigTpl missionConfigTpls;
    MissionTpl missionTpls;
    CarPrefabTpl carPrefabTpls;  // the race's car templates, by car id - 1, then traffic only

    static TemplateManager& Instance();
    // A new scene object "TemplateManager" with a new manager, made the live one.
    static TemplateManager& Create();
    // The first config row with this id, or null when no row has it.
    static const MissionConfigTplData* GetMissionConfigTplData(int configId);

    // Once, when added to an active object: a duplicate destroys its object;
    // the live manager survives scene loads and takes the shipped tables.
    void OnCreate() override;

private:
    void CopyShippedTables();

    static inline engine::Ref<TemplateManager> instance;
};
