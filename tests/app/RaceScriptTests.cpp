/*
 * Feeds short script texts to RaceScript::Parse and checks the timed steps it returns, or the
 * message it leaves when it refuses the text. Nothing is played here: a step's time is only a
 * number added up from the wait lines before it, and a waitfor starts that sum again from zero.
 * The table of bad lines compares whole messages, so rewording one in the parser means changing it
 * here too. Parse gets no options except in the test for window runs, and without them it judges a
 * script as one for a headless run.
 */
#include <gtest/gtest.h>

#include "app/RaceScript.h"

// A wait gives no step of its own, it only moves the time of what follows: press lands at 1.5,
// release, dump and revive at 1.5 + 0.5 = 2.0, and end at 2.0 + 2 = 4.0. Ten lines so become five
// steps.
TEST(RaceScriptTest, CommandsTakeTheTimeOfTheWaitsBeforeThem) {
    std::string error;
    const auto script = RaceScript::Parse("# a lap\nwait 1.5\npress\n\nwait 0.5\nrelease\ndump\nrevive\nwait 2\nend\n", &error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->Steps();
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Press);
    EXPECT_FLOAT_EQ(steps[0].time, 1.5f);
    // Comment and blank lines are counted too, so the number is the one an editor shows.
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].kind, ScriptStep::Kind::Release);
    EXPECT_FLOAT_EQ(steps[1].time, 2.0f);
    EXPECT_EQ(steps[2].kind, ScriptStep::Kind::Dump);
    EXPECT_EQ(steps[4].kind, ScriptStep::Kind::End);
    EXPECT_FLOAT_EQ(steps[4].time, 4.0f);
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
        {"tap\n", "script line 1: tap needs a name"},
        {"tap a b\n", "script line 1: tap takes one name, got \"a b\""},
        {"waitfor collectBtn soon\n", "script line 1: waitfor needs a number of seconds up to 3600 after the name, got \"soon\""},
        {"waitfor collectBtn -2\n", "script line 1: waitfor needs a number of seconds up to 3600 after the name, got \"-2\""},
        {"key Enter\n", "script line 1: key needs Escape, Back or Space, got \"Enter\""},
        {"focus away\n", "script line 1: focus needs lost or gained, got \"away\""},
        {"profile me\n", "script line 1: \"profile\" takes no argument"},
        {"shot x.png\n", "script line 1: shot needs a window: a headless run draws nothing"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RaceScript::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

// Without dropping the mark, the first command would not be recognised, and a carriage return left
// on a line would end up in its word or number. The two steps are press at 1.0 and end at 1.5.
TEST(RaceScriptTest, ByteOrderMarkAndCrlfAreAccepted) {
    std::string error;
    const auto script = RaceScript::Parse("\xEF\xBB\xBFwait 1\r\npress\r\nwait 0.5\r\nend\r\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Steps().size(), 2u);
    EXPECT_FLOAT_EQ(script->Steps()[0].time, 1.0f);
    EXPECT_FLOAT_EQ(script->Length(), 1.5f);
}

TEST(RaceScriptTest, ErrorsQuoteAShortPrintableExcerptOfTheLine) {
    // The length is given because the text holds a zero byte, where a plain C string would end
    // after "pr". The quote and the backslash are escaped as well, so neither can be mistaken for
    // the message's own quoting.
    std::string binary("pr\0ess\x01\xFF\"\\", 10);
    std::string error;
    ASSERT_FALSE(RaceScript::Parse(binary, &error));
    EXPECT_EQ(error, "script line 1: unknown command \"pr\\x00ess\\x01\\xFF\\x22\\x5C\"");

    // The second line is short, but each of its 40 odd bytes takes four characters once escaped,
    // 160 in all. The excerpt therefore has to stay short after escaping, not just before it.
    for (const std::string& longLine : {"wait " + std::string(2 * 1024 * 1024, '9'), "wait 1.5" + std::string(40, '\xAA')}) {
        ASSERT_FALSE(RaceScript::Parse(longLine, &error));
        EXPECT_LT(error.size(), 120u) << error.substr(0, 200);
        EXPECT_NE(error.find("..."), std::string::npos) << error;
    }
}

// A waitfor's own time is still counted the old way, here 2.0 from the wait before it. The tap
// after it gets 0.0, and the tap after the second waitfor gets only the 0.5 waited since, because
// nobody can know while parsing when the element will show up.
TEST(RaceScriptTest, CommandsAfterAWaitforCountFromWhenItCameTrue) {
    std::string error;
    const auto script = RaceScript::Parse(
        "wait 2\nwaitfor collectBtn 300\ntap doubleRewardBtn\nwaitfor SuccessPanel/Content/collectBtn\nwait 0.5\n"
        "tap collectBtn\nread diamondTxt\nkey Back\nkey Space\nfocus lost\nfocus gained\nprofile\n",
        &error);
    ASSERT_TRUE(script) << error;
    const auto& s = script->Steps();
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[0].kind, ScriptStep::Kind::WaitFor);
    EXPECT_FLOAT_EQ(s[0].time, 2.0f);
    EXPECT_FLOAT_EQ(s[0].timeout, 300.0f);
    EXPECT_EQ(s[0].name, "collectBtn");
    EXPECT_EQ(s[1].kind, ScriptStep::Kind::Tap);
    EXPECT_FLOAT_EQ(s[1].time, 0.0f) << "right when the first waitfor came true";
    // This waitfor names no number of seconds, so the default applies.
    EXPECT_FLOAT_EQ(s[2].timeout, ScriptStep::DEFAULT_WAITFOR_SECONDS);
    EXPECT_EQ(s[2].name, "SuccessPanel/Content/collectBtn");
    EXPECT_FLOAT_EQ(s[3].time, 0.5f);
    EXPECT_EQ(s[4].kind, ScriptStep::Kind::Read);
    EXPECT_EQ(s[5].key, engine::Key::Escape) << "Back is the Escape key";
    EXPECT_EQ(s[6].key, engine::Key::Space);
    EXPECT_FALSE(s[7].gained);
    EXPECT_TRUE(s[8].gained);
    EXPECT_EQ(s[9].kind, ScriptStep::Kind::Profile);
}

// The same command is refused in the table of bad lines, so the headless option alone decides it,
// at parse time and before anything has run.
TEST(RaceScriptTest, ShotIsAcceptedInAWindowRun) {
    std::string error;
    RaceScript::Options window;
    window.headless = false;
    const auto script = RaceScript::Parse("wait 1\nshot hud.png\n", &error, window);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Steps()[0].kind, ScriptStep::Kind::Shot);
    EXPECT_EQ(script->Steps()[0].name, "hud.png");
}

// Unquoted text loses the spaces around it but keeps those inside, while quotes keep the text
// exactly. Unlike a wait, a swipe may be negative, as the sign is its direction.
TEST(RaceScriptTest, SwipeTakesADistanceAndTypeTheRestOfTheLine) {
    std::string error;
    const auto script = RaceScript::Parse("swipe -120\nwait 1\ntype   Ace Driver  \ntype \"  Ace \"\ntype \"\"\n", &error);
    ASSERT_TRUE(script) << error;
    const auto& a = script->Steps();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].kind, ScriptStep::Kind::Swipe);
    EXPECT_FLOAT_EQ(a[0].number, -120.0f);
    EXPECT_EQ(a[1].kind, ScriptStep::Kind::Type);
    EXPECT_FLOAT_EQ(a[1].time, 1.0f);
    EXPECT_EQ(a[1].name, "Ace Driver");
    EXPECT_EQ(a[2].name, "  Ace ") << "quotes keep the spaces";
    EXPECT_EQ(a[3].name, "");
    // In turn: no distance, no number, a number out of range, not a finite number, and a quote
    // that is never closed.
    for (const char* bad : {"swipe\n", "swipe left\n", "swipe 1e9\n", "swipe nan\n", "type \"open\n"}) {
        EXPECT_FALSE(RaceScript::Parse(bad, &error)) << bad;
    }
}
