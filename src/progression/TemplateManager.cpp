/*
 * Finds or creates the one manager that serves all scenes and gives it its own copy of the shipped
 * tables.
 */
#include "progression/TemplateManager.h"

#include "engine/core/GameObject.h"
#include "progression/TemplateLoader.h"

TemplateManager& TemplateManager::Instance() {
    if (!instance) {
        TemplateManager* found = engine::GameObject::FindObjectOfType<TemplateManager>();
        if (found) {
            instance = found;
        } else {
            Create();
        }
    }
    return *instance;
}

TemplateManager& TemplateManager::Create() {
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    TemplateManager* manager = object->AddComponent<TemplateManager>();
    instance = manager;
    return *manager;
}

const MissionConfigTplData* TemplateManager::GetMissionConfigTplData(int configId) {
    // With duplicate ids the earlier row wins. The pointer refers into the live table, so
    // replacing or growing that table invalidates it.
    for (const MissionConfigTplData& row : Instance().missionConfigTpls.dataArray) {
        if (row.ID == configId) return &row;
    }
    return nullptr;
}

void TemplateManager::OnCreate() {
    // With no live manager yet, this call also elects one from the scene, so a manager that was
    // not chosen leaves before copying tables.
    if (&Instance() != this) {
        engine::GameObject::Destroy(&Object());
        return;
    }
    Object().SetSurvivesSceneLoad(true);
    CopyShippedTables();
}

void TemplateManager::CopyShippedTables() {
    const TemplateTables& tables = TemplateLoader::Shipped();
    // These are copies, so rows replaced in a manager leave the shared shipped tables unchanged.
    carTpls = tables.carTpls;
    levelTpls = tables.levelTpls;
    missionConfigTpls = tables.missionConfigTpls;
    missionTpls = tables.missionTpls;
    carPrefabTpls = tables.carPrefabTpls;
}
