/*
 * Fills the loading panel from the current level row and runs the scene load behind it. Each
 * enable resets the clock and starts a routine that holds the new scene back; the routine and the
 * per-frame update share the clock and the load handle, and either of them can let the scene
 * activate. Both also drive the progress bar. The layout is fitted again when the canvas height
 * changes.
 */
#include "race/LevelLoading.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPicture.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITween.h"
#include "foundation/GameConsts.h"
#include "foundation/ResManager.h"
#include "progression/LevelTpl.h"
#include "progression/LevelKind.h"
#include "progression/Objectives.h"
#include "race/GameManager.h"
#include "race/LevelLoadingRoad.h"

using namespace engine;

int LevelLoading::RoadIndex(int id, int count) {
    if (count <= 0) return 0;
    // With 3 pictures, rows 1 and 4 both take picture 0 and row 5 takes picture 1; row 0 gives -1
    // % 3 = -1, which max lifts to 0.
    return std::max(0, (id - 1) % count);
}

void LevelLoading::OnEnable() {
    // Reset before the routine starts, because its bar updates and its activation test read this
    // clock.
    m_time = 0.0f;
    m_prepared = false;
    m_fill.Kill();
    if (progressImg) progressImg->SetFillAmount(0.0f);
    const LevelTplData& row = GameManager::Instance()->CurrentLevelTpl();
    ShowLevel(row);
    StartRoutine(LoadLevel());
    ShowRoad(row);
    ShowObjectives(row);
    ShowTip();
    FitToScreen();
}

// The top group (name, picture) comes down and the bottom one (tip, bar,
// caption) up by shares of the extra height; the road picture takes the
// middle of what is left between them.
void LevelLoading::FitToScreen() {
    const auto* self = GetComponent<UIElement>();
    if (!self) return;
    const float height = self->Size().y;
    // This runs every frame, so an unchanged height stops here; a height of zero is skipped too
    // and tried again on the next frame.
    if (height <= 0.0f || height == m_fittedHeight) return;
    m_fittedHeight = height;
    const float extra = std::max(0.0f, height - DESIGN_HEIGHT);
    const float down = extra * TOP_SHARE;
    const float up = extra * BOTTOM_SHARE;
    const auto placeY = [](GameObject* o, float y) {
        if (auto* e = o ? o->GetComponent<UIElement>() : nullptr) e->SetAnchoredY(y);
    };
    placeY(levelNameTxt ? &levelNameTxt->Object() : nullptr, -NAME_TOP - down);
    placeY(Object().FindChild("LevelFrame"), -FRAME_TOP - down);
    placeY(objectives.Get(), -OBJECTIVES_TOP - down);
    placeY(tipsTxt ? &tipsTxt->Object() : nullptr, TIP_BOTTOM + up);
    placeY(Object().FindChild("ProgressTrack"), TRACK_BOTTOM + up);
    placeY(Object().FindChild("Caption"), CAPTION_BOTTOM + up);
    if (GameObject* block = Object().FindChild("Roads")) {
        const float frameBottom = FRAME_TOP + down + FRAME_HEIGHT;  // from the top
        // At height 1160, extra is 200, down 90 and up 70: frameBottom is 500, middle is 685 from
        // the top, and the block's y is 580 - 685 + 40 = -65. The scale would be 1.133 and is
        // capped at 1.12.
        const float middle = 0.5f * (frameBottom + height - TIP_TOP - up);
        placeY(block, 0.5f * height - middle + ROAD_DROP);
        block->GetTransform().SetLocalScale(Vec3(std::min(1.0f + extra * ROAD_GROWTH, ROAD_MAX_SCALE)));
    }
}

void LevelLoading::ShowLevel(const LevelTplData& row) {
    if (levelIcon) {
        // A missing picture leaves the icon as it is; loading goes on.
        const std::string path = LEVEL_IMAGE_PREFIX + std::to_string(row.Levelimg);
        if (auto picture = ResManager::Instance().LoadResource<UIPicture>(path)) levelIcon->SetPicture(picture);
    }
    if (levelNameTxt) levelNameTxt->SetText(row.Name);
}

// The gem shares of a bonus level are said as gem counts.
void LevelLoading::ShowObjectives(const LevelTplData& row) {
    const int gems = LevelKind::Of(row).GemCount(row);
    for (std::size_t i = 0; i < objectiveTxts.size(); ++i) {
        UIText* text = objectiveTxts[i].Get();
        if (!text) continue;
        // Lines beyond the row's objectives are hidden with their parent, and this test also keeps
        // the index inside the row's list.
        const bool shown = i < row.Objectives.size();
        if (GameObject* line = text->Object().Parent()) line->SetActive(shown);
        if (shown) text->SetText(Objectives::Describe(row.Objectives[i], gems));
    }
    if (objectives) objectives->SetActive(!row.Objectives.empty());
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
            // If the load finishes early, the routine ends with the scene still held, and OnUpdate
            // releases it once the clock passes MIN_TIME.
            if (m_time > MIN_TIME) m_async->SetAllowActivation(true);
            co_return;
        }
        ShowProgress(m_async->Progress());
        co_await NextFrame{};
    }
}

void LevelLoading::OnUpdate() {
    FitToScreen();
    // Once the panel has been drawn: what the race's first frame would compile is compiled behind it.
    if (!m_prepared && m_time > 0.0f) {
        m_prepared = true;
        if (RenderModule* render = RenderModule::Find()) render->PrepareDrawing();
    }
    // Advanced after the check above, so the first update still finds 0 and skips the preparation,
    // which waits for a later one.
    m_time += Time::DeltaTime();
    if (m_time > MIN_TIME && m_async) m_async->SetAllowActivation(true);
    ShowProgress(m_time / MIN_TIME);
}

void LevelLoading::ShowProgress(float progress) {
    if (!progressImg) return;
    const float shown = std::min(progress, m_time / MIN_TIME);
    // Ends the previous step first, so that two tweens don't pull the fill at once.
    m_fill.Kill();
    m_fill = UITween::Fill(*progressImg, shown, FILL_TIME);
}
