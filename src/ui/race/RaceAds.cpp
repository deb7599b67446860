/*
 * Shows rewarded and interstitial ads through the first provider present: a test hook, then
 * SDKMgr, then an immediate answer that reports the ad as shown. The first two branches return
 * after passing the callback on, so one request goes to one provider. The hooks are static, so a
 * test's hooks stay in force until they are replaced or cleared.
 */
#include "ui/race/RaceAds.h"

#include <memory>

#include "foundation/GameConsts.h"
#include "services/SDKMgr.h"

namespace {

std::function<void(RaceAds::RewardCallback, RaceAds::ClosedEarlyCallback)>& RewardedHook() {
    static std::function<void(RaceAds::RewardCallback, RaceAds::ClosedEarlyCallback)> hook;
    return hook;
}

std::function<void(RaceAds::InterstitialCallback)>& InterstitialHook() {
    static std::function<void(RaceAds::InterstitialCallback)> hook;
    return hook;
}

}  // namespace

// Through the platform service manager; without one (a bare test world)
// the answer comes at once, as in its desktop mode: shown, and rewarded.
void RaceAds::ShowRewarded(RewardCallback callback, ClosedEarlyCallback closedEarly) {
    // Without a callback no ad is requested, even if closedEarly is given.
    if (!callback) return;
    if (RewardedHook()) {
        RewardedHook()(std::move(callback), std::move(closedEarly));
        return;
    }
    if (SDKMgr* sdk = SDKMgr::Instance()) {
        // One request, one answer: the result or the early close, whichever comes first.
        auto listening = std::make_shared<Signal<>::Connection>();
        *listening = sdk->OnRewardedEndedEarly.Subscribe([listening, closedEarly] {
            listening->Disconnect();
            if (closedEarly) closedEarly();
        });
        sdk->ShowRewardedVideo(GameConsts::PLACEMENT_VIDEO_REWARD_DEFAULT,
                               [listening, callback](const std::string& placement, int code, bool rewarded) {
                                   // The early-end signal names no request, so listening stops
                                   // before the answer; a later early end then doesn't reach this
                                   // closedEarly.
                                   listening->Disconnect();
                                   callback(placement, code, rewarded);
                               });
        return;
    }
    callback(GameConsts::PLACEMENT_VIDEO_REWARD_DEFAULT, SHOWN, true);
}

void RaceAds::ShowInterstitial(InterstitialCallback callback) {
    if (!callback) return;
    if (InterstitialHook()) {
        InterstitialHook()(std::move(callback));
        return;
    }
    if (SDKMgr* sdk = SDKMgr::Instance()) {
        sdk->ShowInterstital(GameConsts::PLACEMENT_INTERSTITIAL_GAMEOVER, std::move(callback));
        return;
    }
    callback(GameConsts::PLACEMENT_INTERSTITIAL_GAMEOVER, SHOWN);
}

void RaceAds::SetHookForTests(std::function<void(RewardCallback, ClosedEarlyCallback)> rewarded,
                              std::function<void(InterstitialCallback)> interstitial) {
    // Both hooks are replaced together; an empty one sends its kind of ad back to SDKMgr or the
    // immediate answer.
    RewardedHook() = std::move(rewarded);
    InterstitialHook() = std::move(interstitial);
}

void RaceAds::ClearHookForTests() { SetHookForTests(nullptr, nullptr); }
