#pragma once
// Plain HTTP(S) GET for the few requests the game makes. The call blocks, so
// callers run it on a worker thread; `cancelled` is polled during the
// transfer (about once a second) and ends it early. Only http and https are
// followed, the body is capped, and nothing about the request is logged (an
// address may carry a secret). The browser build makes no request: every
// call there fails at once.
#include <atomic>
#include <cstddef>
#include <string>

namespace engine {

class HttpClient {
public:
    enum class Transfer {
        Completed,  // an answer arrived (look at `httpCode` for its status)
        Failed,     // no connection, a bad address, a refused protocol or a body over the cap
        TimedOut,
        Cancelled,
    };

    struct Response {
        Transfer transfer = Transfer::Failed;
        long httpCode = 0;
        std::string body;
    };

    static Response Get(const std::string& url, int timeoutMs, const std::atomic<bool>& cancelled,
                        std::size_t maxBodyBytes);
};

}  // namespace engine
