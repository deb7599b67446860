#pragma once
// The loading screen shown in the garage when a race starts: the level's
// picture and name, a road picture with the level pins, a random tip, and a
// bar. The race scene loads in the background and activates as soon as it
// has loaded and more than MIN_TIME seconds have passed; the bar never runs
// ahead of that clock (it shows min(load progress, time / MIN_TIME)).
//
// Each showing (OnEnable) starts over: clock at 0, bar empty, a new load.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneLoad;
class UIImage;
class UIText;
}  // namespace engine
class LevelLoadingRoad;
struct LevelTplData;

class LevelLoading : public engine::ComponentOf<LevelLoading> {
public:
    static constexpr float MIN_TIME = 3.0f;           // seconds the panel stays up at least
    static constexpr float LOADED_PROGRESS = 0.88f;   // load progress taken as loaded
    static constexpr float FILL_TIME = 0.1f;          // seconds of the bar's step animation
    static constexpr const char* LEVEL_IMAGE_PREFIX = "LevelImgs/levelImg";

    engine::Ref<engine::UIImage> progressImg;
    engine::Ref<engine::UIImage> levelIcon;
    std::vector<engine::Ref<LevelLoadingRoad>> roads;
    engine::Ref<engine::UIText> levelNameTxt;
    engine::Ref<engine::UIText> tipsTxt;

    // Road picture for row `id` among `count` pictures: (id - 1) mod count,
    // truncating, raised to 0 (the teaching row, id 0, takes picture 0).
    static int RoadIndex(int id, int count);

    void OnEnable() override;
    void OnUpdate() override;

    float ElapsedTime() const { return m_time; }
    const std::shared_ptr<engine::SceneLoad>& Load() const { return m_async; }

private:
    void ShowLevel(const LevelTplData& row);
    void ShowRoad(const LevelTplData& row);
    void ShowTip();
    engine::Routine LoadLevel();
    void ShowProgress(float progress);

    float m_time = 0.0f;
    std::shared_ptr<engine::SceneLoad> m_async;
    engine::Tween m_fill;
};
