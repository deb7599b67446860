#pragma once
// Plain HTTP(S) GET for the few requests the game makes. The call blocks, so
// callers run it on a worker thread; `cancelled` is polled during the
// transfer (about once a second) and ends it early; the time-out covers the
// whole call, redirects included. Redirects are followed, at most
// MAX_REDIRECTS of them, to http and https only and never from https down to
// http. The body is capped, and nothing about the request is logged (an
// address may carry a secret). The browser build makes no request: every
// call there fails at once.
#include <atomic>
#include <cstddef>
#include <string>

namespace engine {

class HttpClient {
public:
    enum class Transfer {
        Completed,    // an answer arrived (look at `httpCode` for its status)
        Failed,       // no connection, a bad address or a refused protocol
        TooLarge,     // the body went over the cap
        BadRedirect,  // more than MAX_REDIRECTS, or a redirect that may not be followed
        TimedOut,
        Cancelled,
    };

    static constexpr int MAX_REDIRECTS = 5;

    struct Response {
        Transfer transfer = Transfer::Failed;
        long httpCode = 0;
        std::string body;
    };

    static Response Get(const std::string& url, int timeoutMs, const std::atomic<bool>& cancelled,
                        std::size_t maxBodyBytes);
    // Whether a redirect from `from` to `to` may be followed: to an http or
    // https address, and from https to https only.
    static bool RedirectAllowed(const std::string& from, const std::string& to);
};

}  // namespace engine
