#pragma once
// Builders of the garage screen's parts, each wiring its components' fields
// to the elements it makes (what an editor would hold as scene content).
namespace engine {
class GameObject;
}
class MainScene;
class MainSceneUI;

namespace garage {

// The 3D row: one model per car row, `spacing` apart along x, with the
// camera looking at the first. Returns the display's component.
MainScene* BuildDisplay();
void BuildTopPanel(engine::GameObject* canvas, MainSceneUI* ui);
void BuildUpgradePanel(engine::GameObject* canvas);
void BuildBottomPanel(engine::GameObject* canvas, MainSceneUI* ui);
void BuildSwipeArea(engine::GameObject* canvas, MainScene* display);
engine::GameObject* BuildMissionPanel(engine::GameObject* canvas);
engine::GameObject* BuildSettingPanel(engine::GameObject* canvas, MainSceneUI* ui);
engine::GameObject* BuildNicknamePanel(engine::GameObject* canvas);
engine::GameObject* BuildLoadingPanel(engine::GameObject* canvas);

}  // namespace garage
