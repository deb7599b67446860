#include "progression/LevelKind.h"

#include <array>

#include "progression/LevelTpl.h"

namespace {

constexpr LevelKind GENERAL{
    .name = "general",
    .type = LevelType::General,
    .police = false,
    .traffic = true,
    .gems = false,
    .hasOutcome = true,
    .countsMissions = true,
    .finishCompletesLevelMission = true,
    .music = "gameplay",
    .startDiamonds = 10,
    .endCards = 0,
    .escapeDoubling = false,
    .closePassLabel = true,
    .hudRaceWidgets = true,
    .hudStreak = true,
    .hudGems = false,
    .hudPoliceMarker = false,
    .chaseFraming = false,
    .loadingChaseAlert = false,
    .button = {"", 0},
};

constexpr LevelKind CHASE{
    .name = "chase",
    .type = LevelType::Chase,
    .police = true,
    .traffic = true,
    .gems = false,
    .hasOutcome = true,
    .countsMissions = true,
    .finishCompletesLevelMission = true,
    .music = "chase",
    .startDiamonds = 10,
    .endCards = 2,
    .escapeDoubling = true,
    .closePassLabel = false,  // the police marker and the chase framing hold the eye
    .hudRaceWidgets = true,
    .hudStreak = false,
    .hudGems = false,
    .hudPoliceMarker = true,
    .chaseFraming = true,
    .loadingChaseAlert = true,
    .button = {":Chase", 1},
};

constexpr LevelKind BONUS{
    .name = "bonus",
    .type = LevelType::Bonus,
    .police = false,
    .traffic = false,
    .gems = true,
    .hasOutcome = true,
    .countsMissions = true,
    .finishCompletesLevelMission = false,  // a gem run is not a race
    .music = "gameplay",
    .startDiamonds = 0,  // every diamond comes from a gem
    .endCards = 0,
    .escapeDoubling = false,
    .closePassLabel = true,
    .hudRaceWidgets = true,
    .hudStreak = false,
    .hudGems = true,
    .hudPoliceMarker = false,
    .chaseFraming = false,
    .loadingChaseAlert = false,
    .button = {":Bonus", 2},
};

// Row id 0: a general race that teaches the controls and counts for no mission.
constexpr LevelKind TEACHING = [] {
    LevelKind kind = GENERAL;
    kind.name = "teaching";
    kind.countsMissions = false;
    kind.finishCompletesLevelMission = false;
    return kind;
}();

// The start screen's background race: the level's road and traffic, nothing else.
constexpr LevelKind ATTRACT = [] {
    LevelKind kind = GENERAL;
    kind.name = "attract";
    kind.hasOutcome = false;
    kind.countsMissions = false;
    kind.finishCompletesLevelMission = false;
    kind.hudRaceWidgets = false;
    return kind;
}();

// Every kind, each once; the others below point into it by name.
constexpr std::array<LevelKind, 5> ALL{GENERAL, CHASE, BONUS, TEACHING, ATTRACT};

// The kind a description stands for in ALL (found at compile time, so a new
// kind is added once, to ALL, and the names below still hold).
constexpr const LevelKind& InAll(std::string_view name) {
    for (const LevelKind& kind : ALL) {
        if (kind.name == name) return kind;
    }
    return ALL[0];  // never reached for the names used below
}

constexpr const LevelKind& GENERAL_KIND = InAll(GENERAL.name);
constexpr const LevelKind& TEACHING_KIND = InAll(TEACHING.name);
constexpr const LevelKind& ATTRACT_KIND = InAll(ATTRACT.name);
// The kinds the level table's `type` column names.
constexpr std::array<const LevelKind*, 3> TABLE_KINDS{&GENERAL_KIND, &InAll(CHASE.name), &InAll(BONUS.name)};

}  // namespace

const LevelKind* LevelKind::OfType(int type) {
    for (const LevelKind* kind : TABLE_KINDS) {
        if (static_cast<int>(kind->type) == type) return kind;
    }
    return nullptr;
}

const LevelKind& LevelKind::Of(const LevelTplData& row) {
    const LevelKind* kind = OfType(row.Type);
    if (!kind) return GENERAL_KIND;
    if (row.ID == 0 && kind == &GENERAL_KIND) return TEACHING_KIND;
    return *kind;
}

const LevelKind& LevelKind::OfRace(const LevelTplData& row, bool attract) { return attract ? ATTRACT_KIND : Of(row); }

int LevelKind::GemCount(const LevelTplData& row) const {
    return gems && !row.Floatparams.empty() ? static_cast<int>(row.Floatparams[0]) : 0;
}

std::span<const LevelKind> LevelKind::All() { return ALL; }

const LevelKind& LevelKind::General() { return GENERAL_KIND; }

const LevelKind& LevelKind::Attract() { return ATTRACT_KIND; }
