#pragma once
// Deployment configuration of the services: the policy endpoint's base
// address, the ad SDK key and the two ad unit ids. Read from services.json in
// the profile folder; KESTROVA_POLICY_URL in the environment overrides the
// address. Nothing is built in: a missing value stays empty. A value of the
// wrong form is dropped with a warning that names the field, never the value
// (the key and the ids are not for the logs).
//
//   {"policyUrl": "https://host:port", "sdkKey": "<86 characters: letters, digits, - and _>",
//    "interstitialAdUnit": "<16 lower-case hex digits>", "rewardedAdUnit": "<16 lower-case hex digits>"}
#include <string>

struct ServiceConfig {
    static constexpr const char* FILE_NAME = "services.json";
    static constexpr const char* POLICY_URL_VARIABLE = "KESTROVA_POLICY_URL";
    static constexpr std::size_t SDK_KEY_LENGTH = 86;
    static constexpr std::size_t AD_UNIT_LENGTH = 16;

    std::string policyUrl;
    std::string sdkKey;
    std::string interstitialAdUnit;
    std::string rewardedAdUnit;

    // Reads the file in `profileFolder` (if there is one) and the environment.
    static ServiceConfig Load(const std::string& profileFolder);
    // Reads the text of a services.json; `source` names it in warnings.
    static ServiceConfig Parse(const std::string& text, const std::string& source);

    static bool IsSdkKey(const std::string& text);
    static bool IsAdUnit(const std::string& text);
    static bool IsPolicyUrl(const std::string& text);
};
