/*
 * Builds the service configuration from text that has to pass a form check field by field. Load
 * reads the profile folder's JSON file when there is one, then lets an environment variable
 * replace the policy address. Refused content is logged and left out.
 */
#include "services/ServiceConfig.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/JsonValue.h"

using engine::Log;
using engine::Str;

namespace {

using Check = bool (*)(const std::string&);

// The field's text when it has the right form; empty (with a warning) otherwise.
std::string Field(const engine::JsonValue& root, const char* name, Check check, const std::string& source) {
    // A missing field is normal and stays silent; only one that is present with the wrong type or
    // form is warned about.
    if (!root.Has(name)) return {};
    const engine::JsonValue value = root.Get(name);
    if (value.IsString() && check(value.AsString())) return value.AsString();
    Log::Warning(Str(source, ": \"", name, "\" is not of the expected form; ignored"));
    return {};
}

}  // namespace

bool ServiceConfig::IsSdkKey(const std::string& text) {
    return text.size() == SDK_KEY_LENGTH && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

bool ServiceConfig::IsAdUnit(const std::string& text) {
    // Lower-case hexadecimal only: one "A" refuses the whole text. Taking unsigned char keeps
    // isdigit defined for bytes above 127.
    return text.size() == AD_UNIT_LENGTH && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

bool ServiceConfig::IsPolicyUrl(const std::string& text) {
    // Searching backwards from position 0 can match only at the start, which makes rfind a prefix
    // test. The scheme must be in lower case, and spaces, control characters and non-ASCII bytes
    // are refused.
    const bool scheme = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
    return scheme && std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c >= 127; });
}

ServiceConfig ServiceConfig::Parse(const std::string& text, const std::string& source) {
    ServiceConfig config;
    engine::JsonValue root;
    const auto parsed = engine::JsonValue::Parse(text, root);
    if (!parsed || !root.IsObject()) {
        Log::Warning(Str(source, ": not a JSON object (", parsed ? "another value" : parsed.error, "); ignored"));
        return config;
    }
    // Each field is checked alone, so a malformed one is left empty without costing the others.
    config.policyUrl = Field(root, "policyUrl", IsPolicyUrl, source);
    config.sdkKey = Field(root, "sdkKey", IsSdkKey, source);
    config.interstitialAdUnit = Field(root, "interstitialAdUnit", IsAdUnit, source);
    config.rewardedAdUnit = Field(root, "rewardedAdUnit", IsAdUnit, source);
    return config;
}

ServiceConfig ServiceConfig::Load(const std::string& profileFolder) {
    ServiceConfig config;
    if (!profileFolder.empty()) {
        const std::string path = (std::filesystem::path(profileFolder) / FILE_NAME).string();
        if (std::filesystem::exists(path)) {
            if (std::optional<std::string> text = engine::Resources::ReadFile(path)) {
                config = Parse(*text, path);
            } else {
                Log::Warning(Str(path, ": cannot be read; ignored"));
            }
        }
    }
    // Comes after the file because Parse replaces the whole object. An empty variable counts as
    // unset, and a malformed one leaves the file's address in force.
    if (const char* url = std::getenv(POLICY_URL_VARIABLE); url && *url) {
        if (IsPolicyUrl(url)) {
            config.policyUrl = url;
        } else {
            Log::Warning(Str(POLICY_URL_VARIABLE, " is not an http or https address; ignored"));
        }
    }
    return config;
}
