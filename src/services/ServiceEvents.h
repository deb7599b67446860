#pragma once
// Event lines of the services, for checking runs from outside:
//   {"event":"ad","kind":"rewarded","placement":"videoReward","result":3,"rewarded":true}
//   {"event":"ad","kind":"interstitial","placement":"","result":3}
//   {"event":"adLoad","kind":"rewarded","result":2,"retryIn":4}   (retryIn after a failure only)
//   {"event":"track","name":"videoReward"}
//   {"event":"toast","text":"..."}
//   {"event":"login","result":true}
//   {"event":"policy","status":"Success","http":200,"stay":true}   (the first-pass policy's answer)
#include <string>

#include "services/PlatformDevice.h"
#include "services/PolicyResult.h"

class ServiceEvents {
public:
    static void RewardedResult(const std::string& placementName, int callbackType, bool rewarded);
    static void InterstitialResult(const std::string& placementName, int callbackType);
    static void AdLoad(AdKind kind, int callbackType, float retryIn);
    static void Track(const std::string& name);
    static void Toast(const std::string& text);
    static void Login(bool result);
    static void Policy(const PolicyResult& result, bool stay);
};
