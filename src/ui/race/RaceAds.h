#pragma once
// The two advertisements the race panels ask the platform service manager
// for: a rewarded video (placement "videoReward") and an interstitial
// (placement "gameOver"). The results come back on the main thread,
// possibly within the call:
//   rewarded      code 2: not available, not shown; code 3: shown, and
//                 `rewarded` tells whether the reward was earned
//   interstitial  code 2: not available; code 3: shown
// A rewarded video closed before its reward gives no result; the caller
// hears of it through `closedEarly` instead, at once.
// A panel guards its callbacks with a reference to itself: a result that
// arrives after the panel's scene has gone is dropped.
#include <functional>
#include <string>

class RaceAds {
public:
    static constexpr int NOT_SHOWN = 2;  // AdResult::FAILED
    static constexpr int SHOWN = 3;      // AdResult::SHOWN

    using RewardCallback = std::function<void(const std::string& placementName, int callbackType, bool rewarded)>;
    using InterstitialCallback = std::function<void(const std::string& placementName, int callbackType)>;
    using ClosedEarlyCallback = std::function<void()>;

    static void ShowRewarded(RewardCallback callback, ClosedEarlyCallback closedEarly = nullptr);
    static void ShowInterstitial(InterstitialCallback callback);

    // Stands in for the advertisement network in tests: while set, requests
    // go here instead (a hook that keeps the callback answers later).
    static void SetHookForTests(std::function<void(RewardCallback, ClosedEarlyCallback)> rewarded,
                                std::function<void(InterstitialCallback)> interstitial);
    static void ClearHookForTests();
};
