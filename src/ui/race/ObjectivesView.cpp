/*
 * Copies the level's objectives once at start, then polls the race's summary in OnUpdate and
 * repaints only the lines whose state changed. m_objectives, m_state and the first entries of
 * lines run in parallel by index, so OnStart fixes their sizes before the first Refresh. A race
 * without an outcome leaves the list empty, which hides the view.
 */
#include "ui/race/ObjectivesView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "progression/LevelTpl.h"
#include "progression/Objectives.h"
#include "race/GameManager.h"
#include "race/RaceView.h"
#include "ui/theme/Palette.h"

namespace {
const engine::Vec4 TICK_OPEN = Palette::WithAlpha(Palette::TEXT, 0.35f);
}  // namespace

void ObjectivesView::OnStart() {
    m_game = GameManager::Instance()->GetGame();
    if (m_game && m_game->Kind().hasOutcome) m_objectives = m_game->LevelTpl().Objectives;
    // Objectives beyond the available lines are dropped, because ShowLine uses an objective's
    // index to pick its line.
    if (m_objectives.size() > lines.size()) m_objectives.resize(lines.size());
    Object().SetActive(!m_objectives.empty());
    m_state.assign(m_objectives.size(), State{});
    const int gems = m_game ? m_game->Summary().gemsTotal : 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].root) lines[i].root->SetActive(i < m_objectives.size());
        if (i < m_objectives.size() && lines[i].text) lines[i].text->SetText(Objectives::Describe(m_objectives[i], gems));
    }
    // Forced, since a first reading equal to the blank State would otherwise leave its line
    // unpainted.
    Refresh(true);
}

void ObjectivesView::OnUpdate() { Refresh(false); }

void ObjectivesView::Refresh(bool force) {
    if (!m_game || m_objectives.empty()) return;
    const RaceSummary race = m_game->Summary();
    for (std::size_t i = 0; i < m_objectives.size(); ++i) {
        const LevelObjective& o = m_objectives[i];
        State now;
        now.progress = Objectives::Progress(o, race);
        // Met counts only once the race is won; until then only Secured can tick the line.
        now.ticked = Objectives::Secured(o, race) || (race.won && Objectives::Met(o, race));
        // With a target of 60, exactly 60 seconds is still in time and 60.1 is lost.
        now.lost = o.kind == "time" && race.seconds > static_cast<float>(o.target);
        const State& was = m_state[i];
        if (!force && now.progress == was.progress && now.ticked == was.ticked && now.lost == was.lost) continue;
        ShowLine(i, now);
        m_state[i] = std::move(now);
    }
}

void ObjectivesView::ShowLine(std::size_t i, const State& state) {
    const Line& line = lines[i];
    if (line.progress) line.progress->SetText(state.progress);
    if (line.tick) line.tick->colour = state.ticked ? Palette::GOLD : TICK_OPEN;
    const engine::Vec4 colour = state.lost ? Palette::DISABLED : state.ticked ? Palette::GOLD : Palette::TEXT;
    if (line.text) line.text->colour = colour;
    if (line.progress) line.progress->colour = colour;
}
