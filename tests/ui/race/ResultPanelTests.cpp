// The success and failure panels on their real widgets, with the
// advertisement network answered by hand.
#include "ui/race/RaceHudFixture.h"

#include "engine/store/KeyValueStore.h"
#include "race/RaceResult.h"

using namespace hud_test;

namespace {

// Wins a race with a known result and reads the success panel. The displayed texts and the amounts
// in UserModel are separate things: the texts count up and down, while the wallet changes when the
// reward is collected.
struct SuccessPanelTest : RaceHudTest {
    // A won race with `overtakes` overtakes (5, 10, 15, ...) and `gems` gems before the end.
    void Win(LevelType type, int overtakes, int gems, int id = 1) {
        // The overtakes are called back to back, so they form one streak and pay 5, 10, 15 and so
        // on; each gem adds 10. One overtake and three gems make 35.
        Start(type, id);
        for (int i = 0; i < overtakes; ++i) w->game->OnOvertakeHandler();
        for (int i = 0; i < gems; ++i) w->game->CollectOneGem();
        // Read after the race is set up and before it ends, so whatever is paid from the finish
        // onwards shows in CardsPaid.
        cardsBefore = UserModel::Instance().Card();
        GameOver(1);
    }
    int CardsPaid() const { return UserModel::Instance().Card() - cardsBefore; }
    int cardsBefore = 0;  // a new profile holds some cards
    // True when both buttons work; false already when one of them is off. The doubling button is
    // not part of it, since it comes and goes by its own rules.
    bool ButtonsOn() const {
        return Button("SuccessPanel/Content/collectBtn")->IsInteractable() &&
               Button("SuccessPanel/Content/Header/menuBtn")->IsInteractable();
    }
    std::string Diamonds() const { return Text("SuccessPanel/Content/DiamondReward/diamondTxt"); }
    std::string Cards() const { return Text("SuccessPanel/Content/cardRewardItem/cardRewardTxt"); }
};

}  // namespace

TEST_F(SuccessPanelTest, GeneralRaceCountsUpAndPaysItsDiamonds) {
    Win(LevelType::General, 1, 3);  // 5 + 30 on top of nothing: the car world's race starts empty
    EXPECT_FALSE(ButtonsOn()) << "off while counting";
    EXPECT_FALSE(Shown("SuccessPanel/Content/cardRewardItem"));
    EXPECT_FALSE(Shown("SuccessPanel/Content/escapeDoubleTips"));
    // Caught in the middle of the count-up, then again at 0.7 s when it has finished and the
    // buttons have come on.
    Run(0.3f);
    EXPECT_NE(Diamonds(), "+35");
    Run(0.4f);
    EXPECT_EQ(Diamonds(), "+35");
    EXPECT_TRUE(ButtonsOn());
    // The wallet is compared with its value just before the tap, so the test does not rely on what
    // the profile held.
    const int before = UserModel::Instance().Diamond();
    Tap("SuccessPanel/Content/collectBtn");
    // The payment is made by the tap itself, before the numbers have counted down and before the
    // interstitial is asked for, so it does not depend on the network's answer.
    EXPECT_EQ(UserModel::Instance().Diamond(), before + 35);
    EXPECT_EQ(CardsPaid(), 0);
    EXPECT_EQ(UserModel::Instance().CurrentLevel(), 1);
    EXPECT_TRUE(interstitials.empty()) << "asked once the numbers have counted down";
    // The shown reward runs down to zero first, and the request follows; exactly one must be
    // pending.
    Run(0.7f);
    EXPECT_EQ(Diamonds(), "+0");
    EXPECT_EQ(interstitials.size(), 1u);
}

TEST_F(SuccessPanelTest, DoublingByAdvertisementPaysTwiceAndCanBeWatchedOnce) {
    Win(LevelType::General, 1, 3);
    Run(0.7f);
    Tap("SuccessPanel/Content/doubleRewardBtn");
    EXPECT_FALSE(ButtonsOn()) << "off while the advertisement is pending";
    // The button goes at once, so the video cannot be watched a second time, while the new amount
    // of 70 takes another count-up to show.
    AnswerRewarded(RaceAds::SHOWN, true);
    EXPECT_FALSE(Shown("SuccessPanel/Content/doubleRewardBtn"));
    EXPECT_TRUE(ButtonsOn());
    Run(0.7f);
    EXPECT_EQ(Diamonds(), "+70");
    Tap("SuccessPanel/Content/collectBtn");
    // The fixture starts from fresh models with no diamonds, so the total is the doubled reward
    // alone.
    EXPECT_EQ(UserModel::Instance().Diamond(), 70);
    EXPECT_EQ(CardsPaid(), 0);
}

TEST_F(SuccessPanelTest, ChaseRaceDoublesForTheEscapeThenOnceMoreWithCards) {
    // The steps are 5 raised to 10, doubled to 20 for the escape, and doubled again to 40 by the
    // video. The video also doubles the cards, from 2 to 4.
    Win(LevelType::Chase, 1, 0);  // 5 diamonds: raised to the minimum of 10
    // The first count-up ends here, but the escape bonus is still to come, so the buttons must
    // stay off or the player could collect 10 instead of 20.
    Run(0.7f);
    EXPECT_EQ(Diamonds(), "+10");
    EXPECT_TRUE(Shown("SuccessPanel/Content/cardRewardItem"));
    EXPECT_NE(Text("SuccessPanel/Content/escapeDoubleTips"), "Escaped the police: <color=#FFD647>diamonds x2</color>")
        << "typed in after the count-up";
    EXPECT_FALSE(ButtonsOn());
    Run(1.0f);
    EXPECT_EQ(Diamonds(), "+20");
    EXPECT_EQ(Text("SuccessPanel/Content/escapeDoubleTips"), "Escaped the police: <color=#FFD647>diamonds x2</color>");
    EXPECT_TRUE(ButtonsOn());
    Tap("SuccessPanel/Content/doubleRewardBtn");
    AnswerRewarded(RaceAds::SHOWN, true);
    Run(0.7f);
    EXPECT_EQ(Diamonds(), "+40");
    EXPECT_EQ(Cards(), "+4");
    Tap("SuccessPanel/Content/collectBtn");
    EXPECT_EQ(UserModel::Instance().Diamond(), 40);
    EXPECT_EQ(CardsPaid(), 4);
}

TEST_F(SuccessPanelTest, ChaseRaceWithoutTheAdvertisementPaysTwentyAndTwoCards) {
    Win(LevelType::Chase, 1, 0);
    // The 0.7 s of the first count-up plus 1 s for the escape text and its doubling, as in the
    // test above.
    Run(1.7f);
    Tap("SuccessPanel/Content/collectBtn");
    EXPECT_EQ(UserModel::Instance().Diamond(), 20);
    EXPECT_EQ(CardsPaid(), 2);
}

TEST_F(SuccessPanelTest, AdvertisementWithoutItsRewardDropsTheButtonAndPaysTheSame) {
    // A video that could not be shown keeps the button, so the player may try again; one shown
    // without its reward uses up the offer. The reward stays 35 in both cases.
    for (const auto& [code, buttonGone] : {std::pair{RaceAds::NOT_SHOWN, false}, std::pair{RaceAds::SHOWN, true}}) {
        Win(LevelType::General, 1, 3);
        Run(0.7f);
        Tap("SuccessPanel/Content/doubleRewardBtn");
        AnswerRewarded(code, false);
        EXPECT_TRUE(ButtonsOn()) << "code " << code;
        EXPECT_EQ(Shown("SuccessPanel/Content/doubleRewardBtn"), !buttonGone) << "code " << code;
        EXPECT_EQ(w->game->DiamondGot(), 35);
    }
}

TEST_F(SuccessPanelTest, TutorialLevelPaysAndAdvancesButRecordsNoMissionProgress) {
    // Reads the stored string itself rather than the model, so the comparison sees what was really
    // saved.
    const auto missions = [] { return engine::KeyValueStore::Current().GetString("MissionJson", ""); };
    for (int id : {1, 0}) {
        Win(LevelType::General, 1, 3, id);
        // Taken after the win, so progress saved earlier does not count: the change must come from
        // collecting. Level 1 has to change the string and level 0 has to leave it alone.
        const std::string before = missions();
        Run(0.7f);
        Tap("SuccessPanel/Content/collectBtn");
        EXPECT_EQ(UserModel::Instance().Diamond(), 35) << "level id " << id;
        EXPECT_EQ(UserModel::Instance().CurrentLevel(), 1) << "level id " << id;
        EXPECT_EQ(missions() != before, id != 0) << "level id " << id;
        // The models outlive the race, so without this the second pass would start with 35
        // diamonds and end with 70.
        UserModel::DestroyInstance();
        MissionModel::DestroyInstance();
        LevelStarsModel::DestroyInstance();
    }
}

TEST_F(SuccessPanelTest, GarageButtonLeavesAfterTheInterstitialWithoutPaying) {
    Win(LevelType::General, 1, 3);
    Run(0.7f);
    Tap("SuccessPanel/Content/Header/menuBtn");
    EXPECT_FALSE(ButtonsOn());
    // Answered straight after the tap: the garage button asks for its interstitial at once, having
    // no reward to count down first. Even an advertisement that was not shown lets the player
    // leave.
    AnswerInterstitial(RaceAds::NOT_SHOWN);
    EXPECT_EQ(UserModel::Instance().Diamond(), 0);
    EXPECT_EQ(UserModel::Instance().CurrentLevel(), 0);
}

TEST_F(SuccessPanelTest, ADoublingVideoClosedEarlyGivesTheButtonsBackAndPaysTheSame) {
    Win(LevelType::General, 1, 3);
    Run(0.7f);
    Tap("SuccessPanel/Content/doubleRewardBtn");
    EXPECT_FALSE(ButtonsOn());
    // Closing early has the same effect as a video shown without its reward: the offer is used up,
    // and the plain 35 can still be collected.
    CloseRewardedEarly();
    EXPECT_TRUE(ButtonsOn());
    EXPECT_FALSE(Shown("SuccessPanel/Content/doubleRewardBtn"));
    Tap("SuccessPanel/Content/collectBtn");
    EXPECT_EQ(UserModel::Instance().Diamond(), 35);
}

TEST_F(SuccessPanelTest, AfterCollectNoInterstitialAnswerTurnsPaymentBackOn) {
    Win(LevelType::General, 1, 3);
    Run(0.7f);
    Tap("SuccessPanel/Content/collectBtn");
    // The interstitial is asked for only after the count-down, so answering earlier would find no
    // request.
    Run(0.7f);
    AnswerInterstitial(7);  // an answer the panel does not know
    EXPECT_FALSE(ButtonsOn());
    // The second tap must do nothing. If the unknown answer had turned the button on again, the
    // wallet would hold 70 and the level would have advanced twice.
    Tap("SuccessPanel/Content/collectBtn");
    EXPECT_EQ(UserModel::Instance().Diamond(), 35) << "paid once";
    EXPECT_EQ(UserModel::Instance().CurrentLevel(), 1);
}

TEST_F(SuccessPanelTest, TheGarageButtonForfeitsThePendingResultOnlyAsItLeaves) {
    Win(LevelType::General, 1, 3);
    Run(0.7f);
    // The result is stored as pending as soon as the race is won, before the player has chosen
    // anything.
    ASSERT_TRUE(engine::KeyValueStore::Current().HasKey(RaceResult::KEY_PENDING));
    Tap("SuccessPanel/Content/Header/menuBtn");
    // Nothing has been paid at this point, unlike after collecting, so an unknown answer may turn
    // the buttons back on. The pending result has to survive it, or the player could no longer
    // collect.
    AnswerInterstitial(7);
    EXPECT_TRUE(ButtonsOn()) << "an unknown answer gives the choice back";
    EXPECT_TRUE(engine::KeyValueStore::Current().HasKey(RaceResult::KEY_PENDING));
    Tap("SuccessPanel/Content/Header/menuBtn");
    // A known answer lets the player leave, and that is when the pending result is dropped without
    // paying.
    AnswerInterstitial(RaceAds::SHOWN);
    EXPECT_FALSE(engine::KeyValueStore::Current().HasKey(RaceResult::KEY_PENDING));
    EXPECT_EQ(UserModel::Instance().Diamond(), 0);
}

namespace {

struct FailedPanelTest : RaceHudTest {
    // The damage leaves the car scrapped and OnFailed ends the race. Both are needed: the revive
    // test looks at the car's state as well as at the panel.
    void Wreck() {
        Start(LevelType::General);
        player->TakeDamage(Car::FULL_HEALTH);
        w->game->OnFailed();
        Frames(1);
    }
    // True when all three buttons work, so false means that at least one is off.
    bool ButtonsOn() const {
        return Button("FailedPanel/Content/ReviveDial/continueBtn")->IsInteractable() &&
               Button("FailedPanel/restartBtn")->IsInteractable() && Button("FailedPanel/menuBtn")->IsInteractable();
    }
    // Runs from 1 to 0 over the countdown but is eased, so it is not the share of time left: after
    // 4 of 10 seconds it is 0.36, not 0.6.
    float Fill() const { return Find("FailedPanel/Content/ReviveDial/Cd1")->GetComponent<engine::UIImage>()->FillAmount(); }
    FailedPanel* Panel() const { return Find("FailedPanel")->GetComponent<FailedPanel>(); }
};

}  // namespace

TEST_F(FailedPanelTest, CountdownRunningOutLeadsOnAfterAnInterstitial) {
    Wreck();
    ASSERT_TRUE(Shown("FailedPanel"));
    EXPECT_TRUE(ButtonsOn());
    Run(5.0f);
    EXPECT_NEAR(Fill(), 0.25f, 0.01f) << "half the time, with the default easing: (1 - 0.5)^2";
    EXPECT_EQ(Find("FailedPanel/Content/ReviveDial/Cd2")->GetComponent<engine::UIImage>()->FillAmount(), Fill());
    // The number follows the eased dial, not the clock: 0.25 of 10 s is 2.5, shown as 3, although
    // 5 s really remain.
    EXPECT_EQ(Text("FailedPanel/Content/ReviveDial/Seconds/cdTxt"), "3");
    // Stops at 9.9 s, just before the end, and the next step goes to 10.1 s; together they pin the
    // countdown to 10 s.
    Run(4.9f);
    EXPECT_TRUE(interstitials.empty());
    Run(0.2f);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_FALSE(ButtonsOn());
}

TEST_F(FailedPanelTest, ButtonsRiseFromBelowTheScreenAfterTwoSeconds) {
    Wreck();
    auto* restart = Find("FailedPanel/restartBtn")->GetComponent<engine::UIElement>();
    auto* menu = Find("FailedPanel/menuBtn")->GetComponent<engine::UIElement>();
    // The resting heights of the two buttons. They move as one group, so the gap of 86 between
    // them is already there while they wait below the screen.
    const float restartY = 150.0f;
    const float menuY = 64.0f;
    EXPECT_FLOAT_EQ(restart->AnchoredPosition().y, -restart->Size().y) << "just below the bottom edge";
    EXPECT_FLOAT_EQ(restart->AnchoredPosition().y - menu->AnchoredPosition().y, restartY - menuY);
    // At 1.9 s they must still be down, and at 3.1 s at rest.
    Run(1.9f);
    EXPECT_LT(restart->AnchoredPosition().y, 0.0f);
    Run(1.2f);
    EXPECT_FLOAT_EQ(restart->AnchoredPosition().y, restartY);
    EXPECT_FLOAT_EQ(menu->AnchoredPosition().y, menuY);
}

TEST_F(FailedPanelTest, ReviveHidesThePanelAndRefillsTheHealthBar) {
    Wreck();
    Tap("FailedPanel/Content/ReviveDial/continueBtn");
    EXPECT_FALSE(ButtonsOn());
    // The countdown halts as soon as the video is asked for, so the offer cannot lapse while it
    // plays.
    EXPECT_FALSE(Panel()->IsCountingDown());
    AnswerRewarded(RaceAds::SHOWN, true);
    EXPECT_FALSE(Shown("FailedPanel"));
    EXPECT_FALSE(player->Scrapped());
    EXPECT_EQ(w->game->ReviveTime(), 1);
    // Full one frame after the answer: a revive sets the bar at once instead of easing it.
    EXPECT_FLOAT_EQ(Find("HealthIndicator/Track/Fill")->GetComponent<engine::UIImage>()->FillAmount(), 1.0f);
    // A second wreck offers the revive again.
    player->TakeDamage(Car::FULL_HEALTH);
    // The revive must have reset the panel completely: it opens again with working buttons and a
    // running countdown, although the first offer was taken.
    w->game->OnFailed();
    Frames(1);
    EXPECT_TRUE(Shown("FailedPanel"));
    EXPECT_TRUE(ButtonsOn());
    EXPECT_TRUE(Panel()->IsCountingDown());
}

TEST_F(FailedPanelTest, UnavailableAdvertisementGivesTheButtonsBackWithTheCountdownStopped) {
    Wreck();
    Run(3.0f);
    Tap("FailedPanel/Content/ReviveDial/continueBtn");
    AnswerRewarded(RaceAds::NOT_SHOWN, false);
    EXPECT_TRUE(ButtonsOn());
    // Differs from a video shown without its reward, after which the countdown runs on. Here the
    // panel waits for the player's choice with no time limit running.
    EXPECT_FALSE(Panel()->IsCountingDown());
    EXPECT_TRUE(Shown("FailedPanel"));
}

// Shown without the reward, or never answered: the buttons come back and
// the countdown runs on from where it stopped.
TEST_F(FailedPanelTest, AdvertisementEndingWithoutTheRewardLetsTheCountdownRunOn) {
    for (bool answered : {true, false}) {
        Wreck();
        Run(4.0f);
        Tap("FailedPanel/Content/ReviveDial/continueBtn");
        // After 4 of 10 seconds the eased dial stands at (1 - 0.4)^2 = 0.36.
        const float stopped = Fill();
        if (answered) {
            AnswerRewarded(RaceAds::SHOWN, false);
        } else {
            // Goes to 1 s before the safety wait ends, where nothing may have changed, and then
            // 0.1 s past it, where the panel gives up waiting on its own.
            Run(FailedPanel::REWARD_WAIT - 1.0f);
            EXPECT_FALSE(ButtonsOn()) << "still waiting";
            EXPECT_EQ(Fill(), stopped);
            Run(1.1f);
        }
        EXPECT_TRUE(ButtonsOn()) << (answered ? "answered" : "silent");
        EXPECT_TRUE(Panel()->IsCountingDown());
        // The silent case has already run about 0.1 s of its new countdown, which takes the dial
        // from 0.36 to about 0.34, so the tolerance has to cover that.
        EXPECT_NEAR(Fill(), stopped, 0.03f) << "resumes where it stopped (draining fastest at first)";
        // The resumed countdown lasts as long as the dial shows, not as long as the clock had
        // left: 0.36 of 10 s is 3.6 s, not 6 s.
        Run(stopped * FailedPanel::COUNTDOWN_TIME + 0.1f);
        EXPECT_EQ(interstitials.size(), 1u) << "the offer lapses at the time it had left";
        // These lists belong to the fixture and outlive the race. The silent case leaves its
        // request unanswered, and the count of exactly one interstitial needs an empty list on the
        // next pass.
        rewarded.clear();
        closedEarly.clear();
        interstitials.clear();
    }
}

TEST_F(FailedPanelTest, AReviveVideoClosedEarlyGivesTheButtonsBackAtOnce) {
    Wreck();
    Run(4.0f);
    Tap("FailedPanel/Content/ReviveDial/continueBtn");
    const float stopped = Fill();
    CloseRewardedEarly();
    EXPECT_TRUE(ButtonsOn()) << "not after the safety wait";
    EXPECT_TRUE(Panel()->IsCountingDown());
    // One frame has passed since the close, so the tolerance is tighter than in the test above.
    EXPECT_NEAR(Fill(), stopped, 0.01f);
    EXPECT_FALSE(Panel()->RewardPending());
}

TEST_F(FailedPanelTest, RestartAndGarageWaitForTheInterstitial) {
    for (const char* button : {"FailedPanel/restartBtn", "FailedPanel/menuBtn"}) {
        Wreck();
        // Late enough for the buttons to be at rest on the screen, and well before the 10 s
        // countdown would ask for an interstitial by itself.
        Run(3.2f);  // the buttons have risen
        Tap(button);
        EXPECT_FALSE(ButtonsOn()) << button;
        EXPECT_FALSE(Panel()->IsCountingDown()) << button;
        ASSERT_EQ(interstitials.size(), 1u) << button;
        // Emptied without an answer, so that the next button's race again expects exactly one
        // request.
        interstitials.clear();
    }
}
