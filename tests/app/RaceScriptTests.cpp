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
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RaceScript::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}
