#pragma once
// The first-pass policy request: an HTTP GET of BASE + PATH, run on a worker
// thread so the frame loop never waits for the network. The main thread
// polls for the result once per frame, or, where a run must repeat, awaits it
// at a moment of its choosing. A request that takes longer than its time-out,
// cannot connect, answers outside 2xx, answers with more than MAX_BODY bytes
// or redirects where it may not (engine/net/HttpClient.h) is a failed
// request; no base address is a failed request that never touches the network.
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "services/PolicyResult.h"

class PolicyRequest {
public:
    static constexpr const char* PATH = "/api/open/force_login";
    static constexpr int DEFAULT_TIMEOUT_MS = 10000;
    static constexpr std::size_t MAX_BODY = 64 * 1024;  // the answer is a small JSON object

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
    // The result of the request in flight, waiting for it if need be (at most
    // its time-out and the cancel check's second); then the request is idle.
    // Without a request in flight, a cancelled result.
    PolicyResult Await();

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
