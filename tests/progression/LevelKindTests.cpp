/*
 * Runs LevelKind::OfRace over hand-built level rows and compares the kind it returns, field by
 * field, with an expected row. A row's ID and type and the attract flag together decide the kind:
 * ID 0 gives teaching although its type is 1, and attract overrides a chase or bonus type. A
 * separate test checks the plain lookup by type, which has no fallback.
 */
#include "progression/LevelKind.h"

#include <gtest/gtest.h>

#include "progression/LevelTpl.h"

namespace {

LevelTplData Row(int id, int type) {
    LevelTplData row;
    row.ID = id;
    row.Type = type;
    return row;
}

struct KindCase {
    // Becomes the test's name suffix, so it must be unique and hold nothing but letters, digits
    // and underscores, as GoogleTest requires.
    const char* what;
    LevelTplData row;
    bool attract;
    // expected
    const char* name;
    // Rows are filled by position, so these eight flags must keep this order; two swapped bools
    // would still compile.
    bool police, traffic, gems, missions, levelMission, streak, hudGems, policeMarker;
    int startDiamonds, endCards;
    const char* caption;
};

class LevelKindOf : public ::testing::TestWithParam<KindCase> {};

TEST_P(LevelKindOf, NamesTheRulesRewardsAndWidgetsOfItsRace) {
    const KindCase& c = GetParam();
    const LevelKind& k = LevelKind::OfRace(c.row, c.attract);
    EXPECT_EQ(k.name, c.name);
    EXPECT_EQ(k.police, c.police);
    EXPECT_EQ(k.traffic, c.traffic);
    EXPECT_EQ(k.gems, c.gems);
    EXPECT_EQ(k.countsMissions, c.missions);
    EXPECT_EQ(k.finishCompletesLevelMission, c.levelMission);
    EXPECT_EQ(k.hudStreak, c.streak);
    EXPECT_EQ(k.hudGems, c.hudGems);
    EXPECT_EQ(k.hudPoliceMarker, c.policeMarker);
    // Chase framing and escape doubling have no column of their own: they are expected exactly
    // where police are.
    EXPECT_EQ(k.chaseFraming, c.police);
    EXPECT_EQ(k.escapeDoubling, c.police);
    EXPECT_EQ(k.hasOutcome, !c.attract);
    EXPECT_EQ(k.hudRaceWidgets, !c.attract);
    EXPECT_EQ(k.startDiamonds, c.startDiamonds);
    EXPECT_EQ(k.endCards, c.endCards);
    EXPECT_EQ(k.button.captionSuffix, c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelKindOf,
    ::testing::Values(
        // what, row, attract, name, police traffic gems missions levelMission streak hudGems marker, start cards, caption
        KindCase{"General", Row(3, 1), false, "general", false, true, false, true, true, true, false, false, 10, 0, ""},
        KindCase{"Chase", Row(7, 2), false, "chase", true, true, false, true, true, false, false, true, 10, 2, ":Chase"},
        KindCase{"Bonus", Row(5, 3), false, "bonus", false, false, true, true, false, false, true, false, 0, 0, ":Bonus"},
        KindCase{"Teaching", Row(0, 1), false, "teaching", false, true, false, false, false, true, false, false, 10, 0, ""},
        // An unknown type races as a general level (the content check reports it).
        KindCase{"UnknownType", Row(9, 7), false, "general", false, true, false, true, true, true, false, false, 10, 0, ""},
        // The start screen's race of a chase or bonus row has neither police nor gems.
        KindCase{"AttractOfChase", Row(7, 2), true, "attract", false, true, false, false, false, true, false, false, 10, 0, ""},
        KindCase{"AttractOfBonus", Row(5, 3), true, "attract", false, true, false, false, false, true, false, false, 10, 0, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LevelKind, EachTableTypeHasOneKindAndOthersNone) {
    for (int type : {1, 2, 3}) {
        ASSERT_NE(LevelKind::OfType(type), nullptr) << type;
        EXPECT_EQ(static_cast<int>(LevelKind::OfType(type)->type), type);
    }
    // The lookup returns null outside 1 to 3, while OfRace turns type 7 into general. The five
    // kinds are the three typed ones plus teaching and attract.
    EXPECT_EQ(LevelKind::OfType(0), nullptr);
    EXPECT_EQ(LevelKind::OfType(4), nullptr);
    EXPECT_EQ(LevelKind::All().size(), 5u);
}

}  // namespace
