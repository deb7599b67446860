/*
 * Turns the text of the ad and login options into ServiceOptions fields. Both public parsers write
 * to the options only once the whole text is accepted, so a false return leaves them untouched.
 */
#include "services/ServiceOptions.h"

#include <charconv>
#include <sstream>

namespace {

// Accepts a number only if it fills the whole text: "0.5x" stops at the x and is refused, as are
// an empty text and a leading space.
bool ParseFloat(const std::string& text, float min, float max, float& out) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The range test is negated as a whole so that "nan", which from_chars can read, fails it too.
    if (ec != std::errc() || ptr != end || !(value >= min && value <= max)) return false;
    out = value;
    return true;
}

bool ParseSetting(const std::string& item, SimulatedAdSettings& s) {
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = item.substr(0, eq);
    const std::string value = item.substr(eq + 1);
    if (key == "fill") return ParseFloat(value, 0.0f, 1.0f, s.fill);
    if (key == "reward") return ParseFloat(value, 0.0f, 1.0f, s.reward);
    if (key == "fail") return ParseFloat(value, 0.0f, 1.0f, s.fail);
    if (key == "length") return ParseFloat(value, 0.1f, 600.0f, s.length);
    return false;
}

}  // namespace

bool ServiceOptions::ParseAds(const std::string& text, ServiceOptions& options) {
    if (text == "instant" || text == "nosdk" || text == "none") {
        options.ads = text == "instant" ? AdsMode::Instant : text == "nosdk" ? AdsMode::NoSdk : AdsMode::None;
        return true;
    }
    const std::string prefix = "simulated";
    if (text.rfind(prefix, 0) != 0) return false;
    // Gathered in a fresh copy, so keys left out take the defaults and a bad later item changes
    // nothing.
    SimulatedAdSettings settings;
    if (text.size() > prefix.size()) {
        if (text[prefix.size()] != ':') return false;
        std::istringstream items(text.substr(prefix.size() + 1));
        std::string item;
        int count = 0;
        while (std::getline(items, item, ',')) {
            if (!ParseSetting(item, settings)) return false;
            ++count;
        }
        // getline yields no item after a trailing comma, so "fill=1," would otherwise pass. The
        // count catches "simulated:" with nothing behind it.
        if (count == 0 || text.back() == ',') return false;
    }
    options.ads = AdsMode::Simulated;
    options.simulated = settings;
    return true;
}

bool ServiceOptions::ParseLogin(const std::string& text, ServiceOptions& options) {
    if (text == "ok") {
        options.login = LoginAnswerMode::Ok;
    } else if (text == "refused") {
        options.login = LoginAnswerMode::Refused;
    } else if (text == "never") {
        options.login = LoginAnswerMode::Never;
    } else {
        return false;
    }
    return true;
}
