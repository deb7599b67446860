#pragma once
// What a kind of level is, in one place: the race's rules, its rewards and
// how it is presented. The race, its HUD, the camera, the garage's level
// button and the loading screen read the description of the level they show
// instead of each asking the level's type.
//
// Kinds: the three of the level table's `type` column (general, chase,
// bonus), the teaching level (row id 0, a general race that counts for no
// mission) and the start screen's background race (attract: it drives
// itself, never ends, and pays nothing).
//
// Adding a kind: a LevelType value, one description in LevelKind.cpp (and
// its row in `All`), then the code only that kind has.
#include <span>
#include <string_view>

#include "progression/LevelType.h"

struct LevelTplData;

class LevelKind {
public:
    // The garage's level button for this kind.
    struct Button {
        std::string_view captionSuffix;  // after "Level N": "", ":Chase", ":Bonus"
        int skin;                        // the bottom panel's skin and caption colour index
    };

    std::string_view name;  // "general", "chase", "bonus", "teaching", "attract"
    LevelType type;         // the level table's type column

    // --- the race
    bool police;          // a police car chases the player
    bool traffic;         // the spawner sends traffic both ways
    bool gems;            // the road carries gems
    bool hasOutcome;      // the player can win or lose (false: the car drives itself and never dies)
    bool countsMissions;  // overtakes and the finish count for missions
    bool finishCompletesLevelMission;  // a won race counts for "complete levels" missions
    std::string_view music;            // the background music's name

    // --- rewards (diamonds and cards of a won race)
    int startDiamonds;      // the race's diamonds before anything is paid
    int endCards;           // cards a won race pays
    bool escapeDoubling;    // the diamonds double on the result panel for escaping the police
    bool closePassLabel;    // a close pass shows its pay beside the car

    // --- presentation
    bool hudRaceWidgets;     // the HUD's race widgets (pause, health, distance) are shown
    bool hudStreak;          // the overtake streak sign
    bool hudGems;            // the gems' progress
    bool hudPoliceMarker;    // the police car's marker at the bottom edge
    bool chaseFraming;       // the camera turns to show the police car when it sets off
    bool loadingChaseAlert;  // the loading screen's police warning
    Button button;

    // The gems the road of `row` carries on this kind: the row's gem count
    // (its first float parameter) where the kind has gems, else 0.
    int GemCount(const LevelTplData& row) const;

    // The description of a level table row: the teaching level for row id 0
    // of the general type, the type's own kind otherwise (general for an
    // unknown type, which the content check reports).
    static const LevelKind& Of(const LevelTplData& row);
    // The description of a race: the background race of the start screen, or the row's.
    static const LevelKind& OfRace(const LevelTplData& row, bool attract);
    // The kind a level table type stands for, null for an unknown one.
    static const LevelKind* OfType(int type);
    // Every kind, for tools and checks.
    static std::span<const LevelKind> All();

    static const LevelKind& General();
    static const LevelKind& Attract();
};
