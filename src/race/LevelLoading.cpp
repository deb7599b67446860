#include "race/LevelLoading.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPicture.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITween.h"
#include "foundation/GameConsts.h"
#include "foundation/ResManager.h"
#include "progression/LevelTpl.h"
#include "race/GameManager.h"
#include "race/LevelLoadingRoad.h"

using namespace engine;

int LevelLoading::RoadIndex(int id, int count) {
    if (count <= 0) return 0;
    return std::max(0, (id - 1) % count);
}

void LevelLoading::OnEnable() {
    m_time = 0.0f;
    m_fill.Kill();
    if (progressImg) progressImg->SetFillAmount(0.0f);
    const LevelTplData& row = GameManager::Instance()->CurrentLevelTpl();
    ShowLevel(row);
    StartRoutine(LoadLevel());
    ShowRoad(row);
    ShowTip();
}

void LevelLoading::ShowLevel(const LevelTplData& row) {
    if (levelIcon) {
        // A missing picture leaves the icon as it is; loading goes on.
        const std::string path = LEVEL_IMAGE_PREFIX + std::to_string(row.Levelimg);
        if (auto picture = ResManager::Instance().LoadResource<UIPicture>(path)) levelIcon->SetPicture(picture);
    }
    if (levelNameTxt) levelNameTxt->SetText(row.Name);
}

void LevelLoading::ShowRoad(const LevelTplData& row) {
    if (roads.empty()) return;
    LevelLoadingRoad* road = roads[static_cast<std::size_t>(RoadIndex(row.ID, static_cast<int>(roads.size())))].Get();
    if (!road) return;
    road->SetData(row);
    road->Object().SetActive(true);
}

void LevelLoading::ShowTip() {
    const int k = Random::Range(0, static_cast<int>(GameConsts::LOADING_TIPS.size()));  // 0 to 8
    if (tipsTxt) tipsTxt->SetText(std::string(GameConsts::LOADING_TIPS[static_cast<std::size_t>(k)]));
}

Routine LevelLoading::LoadLevel() {
    m_async = SceneManager::LoadAsync(GameManager::Instance()->CurrentSceneName());
    if (!m_async) co_return;
    m_async->SetAllowActivation(false);
    while (!m_async->IsDone()) {
        if (m_async->Progress() > LOADED_PROGRESS) {
            ShowProgress(1.0f);
            if (m_time > MIN_TIME) m_async->SetAllowActivation(true);
            co_return;
        }
        ShowProgress(m_async->Progress());
        co_await NextFrame{};
    }
}

void LevelLoading::OnUpdate() {
    m_time += Time::DeltaTime();
    if (m_time > MIN_TIME && m_async) m_async->SetAllowActivation(true);
    ShowProgress(m_time / MIN_TIME);
}

void LevelLoading::ShowProgress(float progress) {
    if (!progressImg) return;
    const float shown = std::min(progress, m_time / MIN_TIME);
    m_fill.Kill();
    m_fill = UITween::Fill(*progressImg, shown, FILL_TIME);
}
