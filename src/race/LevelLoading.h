#pragma once
// The loading screen shown in the garage when a race starts: the level's
// picture and name, its three objectives (a star each), a road picture with
// the level pins, a random tip, and a bar. The race scene loads in the background and activates as soon as it
// has loaded and more than MIN_TIME seconds have passed; the bar never runs
// ahead of that clock (it shows min(load progress, time / MIN_TIME)).
//
// Each showing (OnEnable) starts over: clock at 0, bar empty, a new load.
//
// Laid out for a 960-unit-tall canvas; a taller one (a tall phone) spreads
// its extra height over the gaps: the name and the picture come down, the
// tip and the bar come up, and the road picture sits midway between them and
// grows a little, rather than leaving an empty band in the middle.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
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
    static constexpr float DESIGN_HEIGHT = 960.0f;   // canvas units the layout was made for
    static constexpr float TOP_SHARE = 0.45f;     // of the extra height, above the name
    static constexpr float BOTTOM_SHARE = 0.35f;  // under the bar's caption
    static constexpr float ROAD_GROWTH = 1.0f / 1500.0f;  // road picture scale per unit of extra height
    static constexpr float ROAD_MAX_SCALE = 1.12f;        // its pins stay on a 540-unit-wide screen
    // The layout's offsets at the design height, in canvas units, shared with
    // its builder: the name's, the picture frame's and the objectives' tops
    // from the screen's top, the frame's height; the bottoms of the tip, the
    // bar and its caption from the screen's bottom, the tip's top; the road
    // picture's own drop inside its block.
    static constexpr float NAME_TOP = 50.0f;
    static constexpr float FRAME_TOP = 120.0f;
    static constexpr float FRAME_HEIGHT = 290.0f;
    static constexpr float OBJECTIVES_TOP = 424.0f;
    static constexpr float TIP_BOTTOM = 150.0f;
    static constexpr float TRACK_BOTTOM = 90.0f;
    static constexpr float CAPTION_BOTTOM = 54.0f;
    static constexpr float TIP_TOP = 220.0f;
    static constexpr float ROAD_DROP = 40.0f;

    engine::Ref<engine::UIImage> progressImg;
    engine::Ref<engine::UIImage> levelIcon;
    std::vector<engine::Ref<LevelLoadingRoad>> roads;
    engine::Ref<engine::UIText> levelNameTxt;
    engine::Ref<engine::UIText> tipsTxt;
    engine::Ref<engine::GameObject> objectives;          // the block of lines, under the picture
    std::vector<engine::Ref<engine::UIText>> objectiveTxts;  // one line's words each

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
    void ShowObjectives(const LevelTplData& row);
    void ShowTip();
    engine::Routine LoadLevel();
    void ShowProgress(float progress);
    void FitToScreen();

    float m_time = 0.0f;
    bool m_prepared = false;  // the race's drawing was readied behind the panel
    std::shared_ptr<engine::SceneLoad> m_async;
    engine::Tween m_fill;
    float m_fittedHeight = 0.0f;  // canvas height the layout was last fitted to
};
