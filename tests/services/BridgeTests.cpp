/*
 * Runs the ad and login bridge over a recording device that counts calls and a simulated one whose
 * loads and shows follow seeded odds. A simulated test hands the device to the bridge, initialises
 * it, and then moves a hand-kept clock on, so time passes for the device only through Run. Load
 * reports and show results are collected as strings in the order the callbacks fire, which lets a
 * test check content, order and absence together.
 */
#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "services/SDKBridge.h"
#include "services/SDKBridgeReceiver.h"
#include "services/SimulatedDevice.h"

namespace {

// The delegates capture this, so a Shown must stay in place until no result can arrive any more.
struct Shown {
    std::vector<std::string> results;  // "placement/type/rewarded"
    SDKRewardedVideoAdCallbackDelegate Rewarded() {
        return [this](const std::string& p, int t, bool r) {
            results.push_back(p + "/" + std::to_string(t) + "/" + (r ? "paid" : "unpaid"));
        };
    }
    // There is no reward flag here, so an entry ends after the type: an empty placement with code
    // 3 reads "/3".
    SDKInterstitalAdCallbackDelegate Interstitial() {
        return [this](const std::string& p, int t) { results.push_back(p + "/" + std::to_string(t)); };
    }
};

struct SimulatedTest : ServicesTest {
    // The bridge owns the device, so the reference is taken before the move and holds only until
    // the next Simulate replaces the bridge. The load handlers go in before InitSdk, so that the
    // first loads are recorded too.
    SimulatedDevice& Simulate(SimulatedAdSettings settings, std::uint32_t seed = 7) {
        auto device = std::make_unique<SimulatedDevice>(settings, LoginAnswerMode::Ok, seed);
        SimulatedDevice& ref = *device;
        bridge = std::make_unique<SDKBridge>(std::move(device));
        loads = {};
        bridge->InitAdEventHandlers([this](int t) { loads.push_back("interstitial/" + std::to_string(t)); },
                                    [this](int t) { loads.push_back("rewarded/" + std::to_string(t)); });
        bridge->InitSdk([](bool) {});
        return ref;
    }
    // Advances the device by `seconds` of game time in frames.
    void Run(SimulatedDevice& device, float seconds) {
        // The device gets the absolute clock, not the step. The float steps add up with small
        // errors, so tests check with a margin: 4.9 s and then 0.2 s more around the end of a 5 s
        // video.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            now += 0.05f;
            device.Update(now);
        }
    }
    float now = 0.0f;
    std::vector<std::string> loads;
    std::unique_ptr<SDKBridge> bridge;
};

}  // namespace

TEST_F(ServicesTest, BridgeFixedResultsAndLoginAlwaysSucceedsEmpty) {
    EXPECT_EQ(SDKBridge::GetFlavors(), -1);
    EXPECT_EQ(SDKBridge::GetSdkEnvironment(), "");
    EXPECT_FALSE(SDKBridge::IsMobileContected());
    EXPECT_TRUE(SDKBridge::IsNetworkContected());
    EXPECT_TRUE(SDKBridge::IsAppInstalled("any"));
    EXPECT_EQ(SDKBridge::GetConfig("k", "fallback"), "fallback");
    SDKBridge bridge;
    int calls = 0;
    bridge.Login([&](bool ok, const std::string& id, const std::string& token, const std::string& desc) {
        ++calls;
        EXPECT_TRUE(ok);
        EXPECT_EQ(id + token + desc, "");
    });
    EXPECT_EQ(calls, 1);
    engine::GameObject* object = engine::GameObject::Create("Bridge");
    object->AddComponent<SDKBridgeReceiver>();
    // Adding the receiver renames its object, which was created as "Bridge".
    EXPECT_EQ(object->Name(), "sdkBridge");
}

TEST_F(ServicesTest, ASecondInitSdkRunsInitialisationAgain) {
    auto recording = std::make_unique<RecordingDevice>();
    RecordingDevice& device = *recording;
    SDKBridge bridge(std::move(recording));
    std::vector<bool> results;
    bridge.InitSdk([&](bool r) { results.push_back(r); });
    EXPECT_EQ(bridge.tempInitStatus, 2);
    bridge.InitSdk([&](bool r) { results.push_back(r); }, true);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(device.adInits, 2);
    EXPECT_EQ(device.handlersAdded, 22);  // the eleven ad handlers, twice
    bridge.tempInitStatus = -1;
    bridge.InitSdk([&](bool r) { results.push_back(r); });
    EXPECT_EQ(results.size(), 2u);  // blocked: no result
}

TEST_F(SimulatedTest, ReadyInterstitialReportsCodeThreeWithNoPlacementBeforeItCloses) {
    // As the tests below show, the settings are the chance that a load succeeds, the chance that a
    // video is watched to its end, its length in seconds, and the chance that it fails to display.
    SimulatedDevice& device = Simulate({1.0f, 1.0f, 5.0f, 0.0f});
    Run(device, 1.0f);
    EXPECT_EQ(loads, (std::vector<std::string>{"interstitial/1", "rewarded/1"}));
    Shown shown;
    bridge->ShowInterstital("gameOver", shown.Interstitial());
    // The result is there before any time has run: an interstitial reports when it opens, and
    // closing it adds no second entry.
    EXPECT_EQ(shown.results, (std::vector<std::string>{"/3"}));
    EXPECT_TRUE(device.IsShowingAd());
    Run(device, 6.5f);  // closed: a new load is asked for
    EXPECT_FALSE(device.IsShowingAd());
    EXPECT_EQ(loads.back(), "interstitial/1");
    EXPECT_EQ(shown.results.size(), 1u);
}

TEST_F(SimulatedTest, RewardedAdsPayAtTheEndCloseEarlyWithNoResultOrAreNotReady) {
    {
        // With a load chance of 0 the answer comes within the call and keeps the caller's
        // placement.
        SimulatedDevice& device = Simulate({0.0f, 1.0f, 5.0f, 0.0f});
        Run(device, 1.0f);
        Shown shown;
        bridge->ShowRewardedVideo("videoReward", shown.Rewarded());
        EXPECT_EQ(shown.results, (std::vector<std::string>{"videoReward/2/unpaid"}));
    }
    {
        SimulatedDevice& device = Simulate({1.0f, 1.0f, 5.0f, 0.0f});
        Run(device, 1.0f);
        Shown shown;
        bridge->ShowRewardedVideo("videoReward", shown.Rewarded());
        Run(device, 4.9f);
        EXPECT_TRUE(shown.results.empty());
        Run(device, 0.2f);
        EXPECT_EQ(shown.results, (std::vector<std::string>{"/3/paid"}));
    }
    {
        SimulatedDevice& device = Simulate({1.0f, 0.0f, 5.0f, 0.0f});
        Run(device, 1.0f);
        Shown shown;
        bridge->ShowRewardedVideo("videoReward", shown.Rewarded());
        Run(device, 8.0f);
        EXPECT_FALSE(device.IsShowingAd());
        EXPECT_TRUE(shown.results.empty());            // closed early: nothing at all
        EXPECT_EQ(loads.back(), "rewarded/1");          // but the next ad is loading
    }
    {
        SimulatedDevice& device = Simulate({1.0f, 1.0f, 5.0f, 1.0f});
        Run(device, 1.0f);
        Shown shown;
        bridge->ShowRewardedVideo("videoReward", shown.Rewarded());
        Run(device, 0.5f);
        // The code is 2, as for an ad that was not ready; only the empty placement tells the two
        // apart.
        EXPECT_EQ(shown.results, (std::vector<std::string>{"/2/unpaid"}));  // failed to display
    }
}

TEST_F(SimulatedTest, TheSameSeedGivesTheSameSequence) {
    auto sequence = [this](std::uint32_t seed) {
        // Both the clock and the loads list start afresh for each sequence, so that two runs with
        // one seed can be compared entry by entry.
        now = 0.0f;
        SimulatedDevice& device = Simulate({0.5f, 0.5f, 1.0f, 0.0f}, seed);
        std::vector<std::string> all;
        for (int i = 0; i < 12; ++i) {
            Run(device, 1.0f);
            Shown shown;
            bridge->ShowRewardedVideo("videoReward", shown.Rewarded());
            Run(device, 2.5f);
            bridge->LoadRewardedAd();
            all.insert(all.end(), shown.results.begin(), shown.results.end());
        }
        all.insert(all.end(), loads.begin(), loads.end());
        return all;
    };
    const auto first = sequence(11);
    EXPECT_EQ(sequence(11), first);
    // This holds for this pair of seeds. If the number or order of the device's random draws
    // changes, two seeds could agree by chance.
    EXPECT_NE(sequence(12), first);
}
