/*
 * Drives the service manager through its calls and plays the device's part by hand: the tests send
 * the answers to the login check, the login and the ad set-up, and engine time moves on only when
 * they run frames or seconds. Outcomes are read from the callbacks, the recording device's
 * counters, the events file, the log ring and the wait notifications. RecordEvents has to come
 * before the calls whose lines a test counts.
 */
#include <any>

#include "ServicesFixture.h"
#include "engine/core/Time.h"
#include "foundation/EventName.h"
#include "foundation/GameConsts.h"
#include "foundation/NotNetArgs.h"
#include "services/DesktopDevice.h"
#include "services/NoSdkDevice.h"
#include "services/SimulatedDevice.h"

namespace {

// Keeps the last result and counts the calls, so a repeated callback shows even when its values
// are the same. The delegate captures this: the object must outlive a show that can still answer.
struct Rewarded {
    int calls = 0;
    std::string placement;
    int type = 0;
    bool rewarded = false;
    SDKRewardedVideoAdCallbackDelegate Callback() {
        return [this](const std::string& p, int t, bool r) {
            ++calls;
            placement = p;
            type = t;
            rewarded = r;
        };
    }
};

struct Interstitial {
    int calls = 0;
    std::string placement;
    int type = 0;
    SDKInterstitalAdCallbackDelegate Callback() {
        return [this](const std::string& p, int t) {
            ++calls;
            placement = p;
            type = t;
        };
    }
};

// Every "showOrHideWait" value, in order.
struct WaitProbe {
    // The dispatcher knows an observer by its object and event name, so the probe makes an object
    // of its own to register with.
    WaitProbe() : object(engine::GameObject::Create("WaitProbe")) {
        Dispatcher::Instance().AddObserver(object, EventName::SHOW_OR_HIDE_WAIT, [this](const std::any& payload) {
            // The cast throws if the payload is not a Dispatcher::Param, so a change of payload
            // type fails loudly here.
            values.push_back(std::any_cast<Dispatcher::Param>(payload).intValue);
        });
    }
    // The observer writes into values through this, so it has to be removed before the probe goes
    // away.
    ~WaitProbe() { Dispatcher::Instance().RemoveObserver(object, EventName::SHOW_OR_HIDE_WAIT); }
    engine::GameObject* object;
    std::vector<int> values;
};

}  // namespace

TEST_F(ServicesTest, DesktopAndNoSdkModesPayAtOnceWithoutTheDevice) {
    const struct {
        const char* name;
        ServiceMode mode;
        bool noSdkFlag;
    } cases[] = {{"desktop", ServiceMode::Desktop, false},
                 {"no-SDK device", ServiceMode::NoSdk, false},
                 {"noSdk flag on a device", ServiceMode::Device, true}};
    for (const auto& c : cases) {
        ServiceOptions options;
        // The third case has a device mode but switches the ads to no-SDK by option; the device
        // must stay unasked there too.
        if (c.noSdkFlag) options.ads = AdsMode::NoSdk;
        SDKMgr& mgr = Manager(c.mode, options);
        RecordingDevice& device = Recorded();
        WaitProbe wait;
        Rewarded r;
        Interstitial i;
        mgr.ShowRewardedVideo(GameConsts::PLACEMENT_VIDEO_REWARD_DEFAULT, r.Callback());
        mgr.ShowInterstital(GameConsts::PLACEMENT_INTERSTITIAL_GAMEOVER, i.Callback());
        EXPECT_EQ(r.calls, 1) << c.name;
        EXPECT_EQ(r.placement, "videoReward") << c.name;
        EXPECT_EQ(r.type, AdResult::SHOWN) << c.name;
        EXPECT_TRUE(r.rewarded) << c.name;
        EXPECT_EQ(i.calls, 1) << c.name;
        EXPECT_EQ(i.placement, "gameOver") << c.name;
        EXPECT_EQ(i.type, AdResult::SHOWN) << c.name;
        // Each show raises the wait and takes it down again before it returns. No frame runs in
        // between, so two shows give 1, 0, 1, 0.
        EXPECT_EQ(wait.values, (std::vector<int>{1, 0, 1, 0})) << c.name;
        EXPECT_EQ(device.shows.size(), 0u) << c.name;
        // Starts as true, so the false below proves that the callback ran within the call.
        bool login = true;
        mgr.doLogin([&login](bool result) { login = result; }, true);
        EXPECT_FALSE(login) << c.name;
        EXPECT_FALSE(mgr.LoginProcessing()) << c.name;
    }
}

TEST_F(ServicesTest, RewardedRequestsAreTrackedOncePerFiveSeconds) {
    SDKMgr& mgr = Manager(ServiceMode::Desktop);
    RecordEvents();
    Rewarded r;
    mgr.ShowRewardedVideo("videoReward", r.Callback());  // tracked
    engine.RunSeconds(3.0f);
    mgr.ShowRewardedVideo("videoReward", r.Callback());  // 3 s later: not tracked
    engine.RunSeconds(2.5f);
    // The five seconds count from the last tracked request, not from the last request: the one
    // before this came only 2.5 s ago but was not tracked.
    mgr.ShowRewardedVideo("videoReward", r.Callback());  // 5.5 s after the first: tracked
    mgr.ShowInterstital("gameOver", nullptr);             // interstitials: always tracked
    mgr.ShowInterstital("gameOver", nullptr);
    // The limit is on tracking alone; all three requests still got their result.
    EXPECT_EQ(r.calls, 3);
    EXPECT_EQ(Events(R"("event":"track","name":"videoReward")").size(), 2u);
    EXPECT_EQ(Events(R"("event":"track","name":"gameOver")").size(), 2u);
}

TEST_F(ServicesTest, LoadFailuresBackOffUpTo64SecondsAndALoadResetsTheWait) {
    SDKMgr& mgr = Manager();
    RecordingDevice& device = Recorded();
    RecordEvents();
    // The retry asks the bridge for a load once its wait has run out.
    mgr.OnRewardAdHandler(AdResult::FAILED);
    // The first wait is 2 s: no load yet at 1.9 s, one by 2.1 s.
    engine.RunSeconds(1.9f);
    EXPECT_EQ(device.loads[AdKind::Rewarded], 0);
    engine.RunSeconds(0.2f);
    EXPECT_EQ(device.loads[AdKind::Rewarded], 1);
    EXPECT_EQ(device.loads[AdKind::Interstitial], 0);

    // The wait doubles with each failure and stops at 64. The failure above gave 2, these six give
    // 4, 8, 16, 32, 64 and 64, and the load that follows brings the next wait back to 2.
    for (int i = 0; i < 6; ++i) mgr.OnRewardAdHandler(AdResult::FAILED);
    mgr.OnRewardAdHandler(AdResult::LOADED);
    mgr.OnRewardAdHandler(AdResult::FAILED);
    mgr.OnInterstitalAdHandler(AdResult::FAILED);  // its own counter
    const auto lines = Events(R"("event":"adLoad","kind":"rewarded")");
    const std::vector<std::string> retry = {"2", "4", "8", "16", "32", "64", "64", "", "2"};
    ASSERT_EQ(lines.size(), retry.size());
    for (std::size_t i = 0; i < retry.size(); ++i) {
        // An empty entry stands for the successful load, whose line must carry no retry time.
        if (retry[i].empty()) {
            EXPECT_EQ(lines[i].find("retryIn"), std::string::npos) << lines[i];
            EXPECT_NE(lines[i].find(R"("result":1)"), std::string::npos) << lines[i];
        } else {
            // The closing brace ends the number, so a wait of 2 cannot match a longer number that
            // begins with 2.
            EXPECT_NE(lines[i].find(R"("result":2,"retryIn":)" + retry[i] + "}"), std::string::npos) << lines[i];
        }
    }
    EXPECT_EQ(Events(R"("kind":"interstitial","result":2,"retryIn":2})").size(), 1u);
}

TEST_F(ServicesTest, DeviceStartUpChecksTheLoginAndInitialisesAfterOneSecond) {
    SDKMgr& mgr = Manager();
    RecordingDevice& device = Recorded();
    // The login check goes out at start-up, while the ad set-up waits for its second to pass.
    EXPECT_EQ(device.checkLogs, 1);
    EXPECT_EQ(device.adInits, 0);
    engine.RunSeconds(1.05f);
    EXPECT_EQ(device.adInits, 1);
    // The ad SDK's "initialised" asks for one load of each kind.
    ASSERT_EQ(device.initialised.size(), 1u);
    // Runs the handler that the manager left with the device, as the ad SDK would once it is
    // ready.
    device.initialised[0]();
    EXPECT_EQ(device.loads[AdKind::Rewarded], 1);
    EXPECT_EQ(device.loads[AdKind::Interstitial], 1);
    // The bridge's login always succeeds and the build's own answer verifies it.
    EXPECT_TRUE(RingContains("OnLogin true"));
    // num counts failed verifications, so 0 means that the start-up login passed.
    EXPECT_EQ(mgr.num, 0);
}

TEST_F(ServicesTest, LoginWhileALoginIsInProgressIsIgnored) {
    SDKMgr& mgr = Manager();
    RecordingDevice& device = Recorded();
    RecordEvents();
    std::vector<std::string> calls;
    using Phase = SDKMgr::LoginPhase;
    mgr.doLogin([&calls](bool r) { calls.push_back(std::string("first ") + (r ? "true" : "false")); }, true);
    // This request is dropped, not queued: once the answer comes, only the first callback runs.
    mgr.doLogin([&calls](bool r) { calls.push_back(std::string("second ") + (r ? "true" : "false")); }, true);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(mgr.Phase(), Phase::WaitingForCheck);  // the start-up answer is not in yet
    device.checkAnswer("0");                          // not logged in: the publisher's login
    EXPECT_EQ(device.logins, 1);
    EXPECT_EQ(mgr.Phase(), Phase::WaitingForLogin);
    // Ignored in this phase as well; a login in progress blocks new ones both before and after the
    // check is answered.
    mgr.doLogin([&calls](bool) { calls.push_back("third"); }, true);
    device.loginAnswer("1");
    EXPECT_EQ(calls, (std::vector<std::string>{"first true"}));
    EXPECT_EQ(mgr.Phase(), Phase::Idle);
    device.loginAnswer("1");  // an answer nobody asked for
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Events(R"("event":"login","result":true)").size(), 1u);
}

TEST_F(ServicesTest, LoginAnswersDecideTheCallback) {
    const struct {
        const char* name;
        const char* checkLog;
        const char* login;  // null: no publisher login expected
        // Whether the player has been in the game decides what a refusal does: only on a first
        // pass is the policy asked. Without a policy address that also ends in false, so the last
        // two cases agree by different routes.
        bool enteredGame;
        bool expected;
    } cases[] = {
        {"already logged in", "1", nullptr, false, true},
        {"logs in", "0", "1", false, true},
        {"refused after entering once", "0", "0", true, false},
        {"refused, first pass, no policy address", "0", "0", false, false},
    };
    for (const auto& c : cases) {
        UserModel::Instance().SetHasEnteredGame(c.enteredGame);
        SDKMgr& mgr = Manager();
        RecordingDevice& device = Recorded();
        device.checkAnswer(c.checkLog);  // answered before the tap this time
        int calls = 0;
        // Starts as the opposite of what is expected, so a callback that never ran cannot pass.
        bool result = !c.expected;
        mgr.doLogin([&](bool r) { ++calls, result = r; }, true);
        EXPECT_EQ(device.logins, c.login ? 1 : 0) << c.name;
        if (c.login) device.loginAnswer(c.login);
        // Leaves a frame for a login that is not settled within the device's answer itself.
        engine.RunFrames(1);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_FALSE(mgr.LoginProcessing()) << c.name;
    }
}

TEST_F(ServicesTest, VerificationReadsIndexTenAndTheThirdFailureNotifiesNoNet) {
    SDKMgr& mgr = Manager();
    engine::GameObject* observer = engine::GameObject::Create("NoNetProbe");
    std::function<void()> retry;
    int noNet = 0;
    Dispatcher::Instance().AddObserver(observer, EventName::NO_NET, [&](const std::any& payload) {
        ++noNet;
        retry = std::any_cast<NotNetArgs>(payload).action;
    });
    mgr.VeriflLoginCallback(SDKMgr::VERIFICATION_ANSWER);
    EXPECT_EQ(mgr.num, 0);
    // A failed verification asks the bridge for the login again, whose answer
    // is verified with the build's own (good) answer: count the requests.
    auto logins = [] {
        // Adds one for each matching line still in the log ring. Start-up may leave such lines
        // too, so the checks compare with a count taken beforehand.
        int n = 0;
        for (const auto& e : engine::Log::Ring()) n += e.text == "OnLogin true";
        return n;
    };
    const int before = logins();
    // Counting from 0, {"result": fills indexes 0 to 9, so index 10 is the digit after the colon.
    mgr.VeriflLoginCallback("{\"result\":0,\"msg\":\"no\"}");  // "0" at index 10
    mgr.VeriflLoginCallback("short");                        // no index 10: "ERROR"
    EXPECT_EQ(mgr.num, 2);
    // The first two failures each repeat the login at once, without telling the player.
    EXPECT_EQ(logins(), before + 2);
    EXPECT_EQ(noNet, 0);
    // Index 10 is "A", which is no good answer either. This third failure sends NO_NET in place of
    // another login.
    mgr.VeriflLoginCallback("0123456789A");
    EXPECT_EQ(mgr.num, 3);
    EXPECT_EQ(noNet, 1);
    EXPECT_EQ(logins(), before + 2);  // the retry waits for the player
    ASSERT_TRUE(retry);
    // The action from the notification repeats the login, so the count rises only now.
    retry();
    EXPECT_EQ(logins(), before + 3);
}

TEST_F(ServicesTest, UnavailableRewardedAdShowsTheToastAndReportsCodeTwo) {
    SDKMgr& mgr = Manager();
    RecordingDevice& device = Recorded();
    RecordEvents();
    Rewarded r;
    // No ad can be ready: no time has run and the device has reported no load. The answer
    // therefore comes within the call.
    mgr.ShowRewardedVideo("videoReward", r.Callback());
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.placement, "videoReward");
    EXPECT_EQ(r.type, AdResult::FAILED);
    // The toast goes to the device and also to the events file, and both must carry the same text.
    EXPECT_EQ(device.toasts, (std::vector<std::string>{SDKMgr::VIDEO_UNAVAILABLE}));
    EXPECT_EQ(Events(R"("event":"toast","text":"Video unavailable. Please try again later.")").size(), 1u);
}

TEST_F(ServicesTest, TheLoginTokenAndTheSdkKeyAreNeverLogged) {
    const std::string token = "tok-3f9a7c0d5e1b";
    const std::string key(86, 'Q');
    ServiceConfig config;
    config.sdkKey = key;
    SDKMgr& mgr = Manager(ServiceMode::Device, {}, config);
    mgr.Bridge().loginUserToken = token;  // before the bridge's login, 1 s in
    RecordingDevice& device = Recorded();
    engine.RunSeconds(1.1f);  // initialisation, the bridge's login, verification
    // These two checks show that the key reached the device and that the login ran. Without them
    // the searches below would also pass if nothing had happened.
    EXPECT_EQ(device.sdkKey, key);
    EXPECT_TRUE(RingContains("OnLogin"));
    EXPECT_FALSE(RingContains(token));
    EXPECT_FALSE(RingContains(key));
}

TEST_F(ServicesTest, ARewardedAdClosedEarlyGivesNoResultButTakesTheWaitDown) {
    // Uses a simulated device in place of the recording one, with loads that always succeed and
    // videos that are never watched to the end.
    SDKMgr& mgr = Manager(
        std::make_unique<SimulatedDevice>(SimulatedAdSettings{1.0f, 0.0f, 5.0f, 0.0f}, LoginAnswerMode::Ok, 3));
    engine.RunSeconds(2.0f);  // initialised and loaded
    RecordEvents();
    WaitProbe wait;
    Rewarded r;
    mgr.ShowRewardedVideo("videoReward", r.Callback());
    // Longer than the 5 s video, so the ad has closed by the end of it.
    engine.RunSeconds(7.0f);
    EXPECT_EQ(r.calls, 0);
    // The wait has to come down although the callback never runs; code that lowered it only on a
    // result would leave it up after an early close.
    EXPECT_EQ(wait.values, (std::vector<int>{1, 0}));
    EXPECT_EQ(Events(R"("event":"toast","text":"Watch the whole video to get the reward.")").size(), 1u);
    EXPECT_TRUE(Events(R"("event":"ad")").empty());
}
