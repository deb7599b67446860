#pragma once
// The level's objectives under the HUD's top row, one line each: a ring
// that turns into a gold tick once the objective is met for sure, the
// objective in words ("Overtake 6 cars") and its progress ("3/6", the
// race's clock, the health left). A time or health objective is ticked only
// at the finish; one that can no longer be met (the par time gone by) greys.
//
// The lines are built once for the level; each frame the race's summary is
// read and a line's texts change only when its progress does.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/LevelObjective.h"

namespace engine {
class GameObject;
class UIImage;
class UIText;
}  // namespace engine
class RaceView;

class ObjectivesView : public engine::ComponentOf<ObjectivesView> {
public:
    // One objective's line, made by the HUD's builder.
    struct Line {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::UIImage> tick;
        engine::Ref<engine::UIText> text;
        engine::Ref<engine::UIText> progress;
    };
    std::vector<Line> lines;  // at most three

    // Before the first frame: the level's objectives into the lines; hidden
    // without any (or on the start screen's race).
    void OnStart() override;
    void OnUpdate() override;

    // What line `i` shows, for tests.
    bool Ticked(std::size_t i) const { return i < m_state.size() && m_state[i].ticked; }

private:
    struct State {
        std::string progress;
        bool ticked = false;
        bool lost = false;
    };
    void Refresh(bool force);
    void ShowLine(std::size_t i, const State& state);

    RaceView* m_game = nullptr;
    std::vector<LevelObjective> m_objectives;
    std::vector<State> m_state;
};
