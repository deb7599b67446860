/*
 * Judges a race against a level's objectives and words them for display. Stars counts what Check
 * reports, Check asks Met for each objective, and Met decides time and health itself and leaves
 * the rest to Secured. Describe and Progress produce the texts, sharing GemsNeeded with the
 * verdict so that the shown gem target is the one tested.
 */
#include "progression/Objectives.h"

#include <algorithm>
#include <cmath>

namespace {

// Gems needed for `percent` % of `total`, rounded up: 50 % of 9 gems is 5.
int GemsNeeded(int percent, int total) { return (std::max(percent, 0) * total + 99) / 100; }

// Whole seconds, rounded down and never negative: 65.9 gives "1:05".
std::string Clock(float seconds) {
    const int s = std::max(0, static_cast<int>(std::floor(seconds)));
    const int rest = s % 60;
    return std::to_string(s / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// The value is capped for display, so 7 of 5 reads "5/5".
std::string OutOf(int value, int target) { return std::to_string(std::min(value, target)) + "/" + std::to_string(target); }

}  // namespace

bool Objectives::IsKnownKind(const std::string& kind) {
    return std::any_of(KINDS.begin(), KINDS.end(), [&kind](const char* k) { return kind == k; });
}

bool Objectives::Met(const LevelObjective& o, const RaceSummary& race) {
    if (o.kind == "time") return race.seconds <= static_cast<float>(o.target);
    // The small margin makes up for float rounding, so a product of 49.9999 meets a target of 50.
    // Progress adds the same margin before rounding down, which keeps the shown percentage in line
    // with this test.
    if (o.kind == "health") return race.health * 100.0f + 1e-3f >= static_cast<float>(o.target);
    return Secured(o, race);
}

// Covers the objectives judged by a count alone. Time and health depend on how the race ends, so
// they give false here, as does an unknown kind.
bool Objectives::Secured(const LevelObjective& o, const RaceSummary& race) {
    if (o.kind == "overtakes") return race.overtakes >= o.target;
    if (o.kind == "closePasses") return race.closePasses >= o.target;
    if (o.kind == "streak") return race.bestStreak >= o.target;
    // Without the total check, a level with no gems would need 0 and count as met.
    if (o.kind == "gems") return race.gemsTotal > 0 && race.gems >= GemsNeeded(o.target, race.gemsTotal);
    return false;
}

std::vector<bool> Objectives::Check(const std::vector<LevelObjective>& objectives, const RaceSummary& race) {
    std::vector<bool> met;
    met.reserve(objectives.size());
    for (const LevelObjective& o : objectives) met.push_back(Met(o, race));
    return met;
}

int Objectives::Stars(const std::vector<LevelObjective>& objectives, const RaceSummary& race) {
    if (!race.won) return 0;
    const std::vector<bool> met = Check(objectives, race);
    // The cap holds the result in range if a row lists more objectives than there are stars.
    return std::min(MAX_STARS, static_cast<int>(std::count(met.begin(), met.end(), true)));
}

std::string Objectives::Describe(const LevelObjective& o, int gemsTotal) {
    if (o.kind == "overtakes") return "Overtake " + Plural(o.target, "car", "cars");
    if (o.kind == "closePasses") return Plural(o.target, "close pass", "close passes");
    if (o.kind == "streak") return "A streak of " + std::to_string(o.target);
    if (o.kind == "time") return "Finish within " + Clock(static_cast<float>(o.target));
    if (o.kind == "health") return "Keep " + std::to_string(o.target) + "% health";
    // Once the total is known the percentage becomes a count: 50 % of 9 reads "Collect 5 gems".
    // With no total the percentage itself is shown.
    if (o.kind == "gems" && gemsTotal > 0) return "Collect " + Plural(GemsNeeded(o.target, gemsTotal), "gem", "gems");
    if (o.kind == "gems") return "Collect " + std::to_string(o.target) + "% of the gems";
    return o.kind;
}

std::string Objectives::Progress(const LevelObjective& o, const RaceSummary& race) {
    if (o.kind == "overtakes") return OutOf(race.overtakes, o.target);
    if (o.kind == "closePasses") return OutOf(race.closePasses, o.target);
    if (o.kind == "streak") return OutOf(race.bestStreak, o.target);
    if (o.kind == "time") return Clock(race.seconds);
    if (o.kind == "health") return std::to_string(static_cast<int>(std::floor(race.health * 100.0f + 1e-3f))) + "%";
    if (o.kind == "gems") return OutOf(race.gems, GemsNeeded(o.target, race.gemsTotal));
    return "";
}
