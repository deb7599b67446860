/*
 * Reports what the ad, login, toast, tracking and policy code did, as one EventLog line per call.
 * The methods share no state and need no order of calls. Ad kinds and policy statuses go out as
 * names, while the ad callback codes stay plain integers.
 */
#include "services/ServiceEvents.h"

#include "engine/core/EventLog.h"
#include "services/SDKDelegates.h"

using engine::EventLine;
using engine::EventLog;

void ServiceEvents::RewardedResult(const std::string& placementName, int callbackType, bool rewarded) {
    EventLog::Write(EventLine("ad")
                        .Str("kind", AdKindName(AdKind::Rewarded))
                        .Str("placement", placementName)
                        .Int("result", callbackType)
                        .Bool("rewarded", rewarded));
}

void ServiceEvents::InterstitialResult(const std::string& placementName, int callbackType) {
    EventLog::Write(EventLine("ad")
                        .Str("kind", AdKindName(AdKind::Interstitial))
                        .Str("placement", placementName)
                        .Int("result", callbackType));
}

// The line is built in steps here because one of its fields is conditional.
void ServiceEvents::AdLoad(AdKind kind, int callbackType, float retryIn) {
    EventLine line("adLoad");
    line.Str("kind", AdKindName(kind)).Int("result", callbackType);
    // The delay means something only after a failed load, so a reader has to take retryIn as
    // optional.
    if (callbackType == AdResult::FAILED) line.Float("retryIn", retryIn);
    EventLog::Write(line);
}

void ServiceEvents::Track(const std::string& name) { EventLog::Write(EventLine("track").Str("name", name)); }

void ServiceEvents::Toast(const std::string& text) { EventLog::Write(EventLine("toast").Str("text", text)); }

void ServiceEvents::Login(bool result) { EventLog::Write(EventLine("login").Bool("result", result)); }

// The http field is narrowed to int, the form the line takes; stay is the caller's decision and is
// not derived from the status here.
void ServiceEvents::Policy(const PolicyResult& result, bool stay) {
    EventLog::Write(EventLine("policy")
                        .Str("status", PolicyResult::StatusName(result.status))
                        .Int("http", static_cast<int>(result.httpCode))
                        .Bool("stay", stay));
}
