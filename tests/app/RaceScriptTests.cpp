#include <gtest/gtest.h>

#include "app/RaceScript.h"

TEST(RaceScriptTest, CommandsTakeTheTimeOfTheWaitsBeforeThem) {
    std::string error;
    const auto script = RaceScript::Parse("# a lap\nwait 1.5\npress\n\nwait 0.5\nrelease\ndump\nrevive\nwait 2\nend\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Pointer().size(), 2u);
    EXPECT_FLOAT_EQ(script->Pointer()[0].time, 1.5f);
    EXPECT_EQ(script->Pointer()[0].kind, engine::InputCommand::Kind::Press);
    EXPECT_FLOAT_EQ(script->Pointer()[1].time, 2.0f);
    ASSERT_EQ(script->Actions().size(), 3u);
    EXPECT_EQ(script->Actions()[0].kind, RaceAction::Kind::Dump);
    EXPECT_FLOAT_EQ(script->Actions()[2].time, 4.0f);
    EXPECT_EQ(script->Actions()[2].kind, RaceAction::Kind::End);
    EXPECT_FLOAT_EQ(script->Length(), 4.0f);
}

TEST(RaceScriptTest, BadLinesAreReportedWithTheirNumber) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"wait 1\njump\n", "script line 2: unknown command \"jump\""},
        {"wait soon\n", "script line 1: wait needs a number of seconds, got \"soon\""},
        {"wait -1\n", "script line 1: wait needs a number of seconds, got \"-1\""},
        {"\n\npress hard\n", "script line 3: \"press\" takes no argument"},
        {"WAIT 1\n", "script line 1: unknown command \"WAIT\" (commands are lower case: wait)"},
        {"wait inf\n", "script line 1: wait needs a number of seconds, got \"inf\""},
        {"wait nan\n", "script line 1: wait needs a number of seconds, got \"nan\""},
        {"wait\n", "script line 1: wait needs a number of seconds, got \"\""},
        {"wait 1e308\n", "script line 1: wait \"1e308\" is longer than 3600 seconds"},
        {"wait 3601\n", "script line 1: wait \"3601\" is longer than 3600 seconds"},
        {"wait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\n"
         "wait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\n"
         "wait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 3600\nwait 1\n",
         "script line 25: the script runs past 86400 seconds of game time"},
        {"\xEF\xBB\xBFpress\r\njump\r\n", "script line 2: unknown command \"jump\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RaceScript::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

TEST(RaceScriptTest, ByteOrderMarkAndCrlfAreAccepted) {
    std::string error;
    const auto script = RaceScript::Parse("\xEF\xBB\xBFwait 1\r\npress\r\nwait 0.5\r\nend\r\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Pointer().size(), 1u);
    EXPECT_FLOAT_EQ(script->Pointer()[0].time, 1.0f);
    EXPECT_FLOAT_EQ(script->Length(), 1.5f);
}

TEST(RaceScriptTest, ErrorsQuoteAShortPrintableExcerptOfTheLine) {
    std::string binary("pr\0ess\x01\xFF\"\\", 10);
    std::string error;
    ASSERT_FALSE(RaceScript::Parse(binary, &error));
    EXPECT_EQ(error, "script line 1: unknown command \"pr\\x00ess\\x01\\xFF\\x22\\x5C\"");

    const std::string longLine = "wait " + std::string(2 * 1024 * 1024, '9');
    ASSERT_FALSE(RaceScript::Parse(longLine, &error));
    EXPECT_LT(error.size(), 120u) << error.substr(0, 200);
    EXPECT_NE(error.find("..."), std::string::npos) << error;
}

TEST(RaceScriptTest, SwipeTakesADistanceAndTypeTheRestOfTheLine) {
    std::string error;
    const auto script = RaceScript::Parse("swipe -120\nwait 1\ntype   Ace Driver  \ntype \"  Ace \"\ntype \"\"\n", &error);
    ASSERT_TRUE(script) << error;
    const auto& a = script->Actions();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].kind, RaceAction::Kind::Swipe);
    EXPECT_FLOAT_EQ(a[0].number, -120.0f);
    EXPECT_EQ(a[1].kind, RaceAction::Kind::Type);
    EXPECT_FLOAT_EQ(a[1].time, 1.0f);
    EXPECT_EQ(a[1].text, "Ace Driver");
    EXPECT_EQ(a[2].text, "  Ace ") << "quotes keep the spaces";
    EXPECT_EQ(a[3].text, "");
    for (const char* bad : {"swipe\n", "swipe left\n", "swipe 1e9\n", "swipe nan\n", "type \"open\n"}) {
        EXPECT_FALSE(RaceScript::Parse(bad, &error)) << bad;
    }
}
