#pragma once
// The first-pass policy request: an HTTP GET of BASE + PATH, run on a worker
// thread so the frame loop never waits for the network. The main thread
// polls for the result once per frame. A request that takes longer than its
// time-out, cannot connect or answers outside 2xx is a failed request; no
// base address is a failed request that never touches the network.
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "services/PolicyResult.h"

class PolicyRequest {
public:
    static constexpr const char* PATH = "/api/open/force_login";
    static constexpr int DEFAULT_TIMEOUT_MS = 10000;

    PolicyRequest() = default;
    PolicyRequest(const PolicyRequest&) = delete;
    PolicyRequest& operator=(const PolicyRequest&) = delete;
    // Cancels a request in flight and waits for its thread (the HTTP client
    // notices the cancel within about a second).
    ~PolicyRequest();

    // Starts the request; a request already in flight is cancelled first.
    void Start(const std::string& baseUrl, int timeoutMs = DEFAULT_TIMEOUT_MS);
    bool InFlight() const;
    // The result once the request has completed (then the request is idle again).
    std::optional<PolicyResult> Poll();

    // Whether the answer body tells the player to stay on the start screen:
    // a JSON object whose "data", read as text in lower case, is "false".
    static bool SaysStay(const std::string& body);
    // BASE + PATH, without a doubled slash.
    static std::string UrlFor(const std::string& baseUrl);

private:
    struct Shared;
    void Cancel();

    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
};
