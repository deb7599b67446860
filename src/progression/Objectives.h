#pragma once
// Reading a level's objectives against a race: which are met, how far each
// has come (for the HUD), the stars they make and the words that say them.
// A race that is not won earns no star, whatever it did.
#include <array>
#include <string>
#include <vector>

#include "progression/LevelObjective.h"
#include "progression/RaceSummary.h"

class Objectives {
public:
    static constexpr int MAX_STARS = 3;
    // The kinds the game knows.
    static constexpr std::array<const char*, 6> KINDS{"overtakes", "closePasses", "streak", "time", "health", "gems"};

    static bool IsKnownKind(const std::string& kind);
    // Met by this race (the won flag aside: see Stars).
    static bool Met(const LevelObjective& objective, const RaceSummary& race);
    // Met at the finish whatever else happens: counts that can only grow
    // (overtakes, close passes, streak, gems) once they reach the target.
    static bool Secured(const LevelObjective& objective, const RaceSummary& race);
    // Which of `objectives` this race met, in order.
    static std::vector<bool> Check(const std::vector<LevelObjective>& objectives, const RaceSummary& race);
    // Stars of a race: one per objective met, none unless won, at most MAX_STARS.
    static int Stars(const std::vector<LevelObjective>& objectives, const RaceSummary& race);
    // The objective in words: "Overtake 12 cars", "Finish within 2:30"; a
    // gem share as the gems it takes when the road's `gemsTotal` is known.
    static std::string Describe(const LevelObjective& objective, int gemsTotal = 0);
    // Progress in words for the HUD: "5/12", "1:42", "80%".
    static std::string Progress(const LevelObjective& objective, const RaceSummary& race);
};
