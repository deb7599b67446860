/*
 * Checks how service settings are read: first the accepted forms of single values, then a whole
 * JSON text, then a settings file with the environment on top, and last the option texts for ads
 * and login. A configuration value that is refused ends as an empty string, so the tests compare
 * fields with "" to see a refusal. The environment variable belongs to the whole process, so the
 * test that sets it also clears it before it ends.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "services/ServiceConfig.h"
#include "services/ServiceOptions.h"

TEST(ServiceConfigTest, FormsOfTheKeyTheAdUnitsAndTheAddress) {
    // 40 + 40 + 6 gives 86 characters, and the tail brings in digits, the hyphen and the
    // underscore besides both letter cases.
    const std::string key86 = std::string(40, 'a') + std::string(40, 'Z') + "09-_xy";
    EXPECT_TRUE(ServiceConfig::IsSdkKey(key86));
    EXPECT_FALSE(ServiceConfig::IsSdkKey(key86.substr(1)));
    // One character is dropped and "=" added, so the length is 86 again and only the character
    // itself can be the reason for the refusal.
    EXPECT_FALSE(ServiceConfig::IsSdkKey(key86.substr(1) + "="));
    EXPECT_TRUE(ServiceConfig::IsAdUnit("0123456789abcdef"));
    EXPECT_FALSE(ServiceConfig::IsAdUnit("0123456789ABCDEF"));
    EXPECT_FALSE(ServiceConfig::IsAdUnit("0123456789abcde"));
    EXPECT_FALSE(ServiceConfig::IsAdUnit("0123456789abcdeg"));
    EXPECT_TRUE(ServiceConfig::IsPolicyUrl("https://policy.example:8443"));
    EXPECT_FALSE(ServiceConfig::IsPolicyUrl("file:///etc/passwd"));
    EXPECT_FALSE(ServiceConfig::IsPolicyUrl("http://a b"));
}

TEST(ServiceConfigTest, BadValuesAreDroppedWithAWarningThatNeverShowsThem) {
    const std::string secret = "not-a-key-but-secret";
    // The key is only 20 characters long and the rewarded unit is a number, not text. Both are
    // dropped while the two good values beside them are kept.
    const ServiceConfig config = ServiceConfig::Parse(
        R"({"policyUrl":"http://127.0.0.1:9","sdkKey":")" + secret +
            R"(","interstitialAdUnit":"00112233445566ff","rewardedAdUnit":7})",
        "services.json");
    EXPECT_EQ(config.policyUrl, "http://127.0.0.1:9");
    EXPECT_EQ(config.sdkKey, "");
    EXPECT_EQ(config.interstitialAdUnit, "00112233445566ff");
    EXPECT_EQ(config.rewardedAdUnit, "");
    bool namedKey = false;
    for (const auto& e : engine::Log::Ring()) {
        EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
        namedKey |= e.text.find("\"sdkKey\"") != std::string::npos;
    }
    EXPECT_TRUE(namedKey);
    EXPECT_EQ(ServiceConfig::Parse("{not json", "x").policyUrl, "");
}

TEST(ServiceConfigTest, TheEnvironmentOverridesTheFileAndNothingIsBuiltIn) {
    const auto folder = std::filesystem::temp_directory_path() / "kestrova_services_config";
    std::filesystem::create_directories(folder);
    // A variable inherited from the shell would win over the folder and spoil the next two checks.
    unsetenv(ServiceConfig::POLICY_URL_VARIABLE);
    EXPECT_EQ(ServiceConfig::Load(folder.string()).policyUrl, "");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(folder / ServiceConfig::FILE_NAME) << R"({"policyUrl":"http://127.0.0.1:9"})";
    EXPECT_EQ(ServiceConfig::Load(folder.string()).policyUrl, "http://127.0.0.1:9");
    setenv(ServiceConfig::POLICY_URL_VARIABLE, "http://127.0.0.1:10", 1);
    EXPECT_EQ(ServiceConfig::Load(folder.string()).policyUrl, "http://127.0.0.1:10");
    unsetenv(ServiceConfig::POLICY_URL_VARIABLE);
    std::filesystem::remove_all(folder);
}

TEST(ServiceOptionsTest, AdsAndLoginValues) {
    ServiceOptions o;
    EXPECT_TRUE(ServiceOptions::ParseAds("simulated", o));
    EXPECT_EQ(o.ads, AdsMode::Simulated);
    EXPECT_FLOAT_EQ(o.simulated.fill, 0.9f);
    EXPECT_FLOAT_EQ(o.simulated.length, 5.0f);
    EXPECT_TRUE(ServiceOptions::ParseAds("simulated:fill=0.5,length=2,reward=0", o));
    EXPECT_FLOAT_EQ(o.simulated.fill, 0.5f);
    EXPECT_FLOAT_EQ(o.simulated.reward, 0.0f);
    EXPECT_FLOAT_EQ(o.simulated.length, 2.0f);
    EXPECT_TRUE(ServiceOptions::ParseAds("none", o));
    EXPECT_EQ(o.ads, AdsMode::None);
    // Nearly every text breaks a different rule: unknown mode, nothing after the colon, a key
    // without a value, a fill above 1, a trailing comma, an unknown key, a missing colon, a zero
    // length.
    for (const char* bad : {"", "instantly", "simulated:", "simulated:fill", "simulated:fill=1.5",
                            "simulated:fill=0.5,", "simulated:speed=1", "simulatedfill=1", "simulated:length=0"}) {
        EXPECT_FALSE(ServiceOptions::ParseAds(bad, o)) << bad;
    }
    EXPECT_EQ(o.ads, AdsMode::None);  // unchanged by the bad values
    EXPECT_TRUE(ServiceOptions::ParseLogin("never", o));
    EXPECT_EQ(o.login, LoginAnswerMode::Never);
    EXPECT_FALSE(ServiceOptions::ParseLogin("OK", o));
}
