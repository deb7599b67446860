/*
 * Runs one HTTP GET on a worker thread and hands its result to the owner by polling or waiting.
 * Start creates a Shared block that the worker holds too; the worker stores the result there under
 * the mutex, and Poll collects it, joins the thread and drops the block. A non-null m_shared means
 * a request is in flight, even when its result is already waiting. The methods use m_worker and
 * m_shared themselves without a lock, so calls on one request must not overlap.
 */
#include "services/PolicyRequest.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

#include "engine/net/HttpClient.h"
#include "engine/store/JsonValue.h"

// The flag is atomic because the owner sets it while the transfer may be reading it. The result
// stays empty until the request has ended, and the mutex guards it between the two threads.
struct PolicyRequest::Shared {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::optional<PolicyResult> result;
};

#ifndef __EMSCRIPTEN__  // the browser build makes no request (see Start)
namespace {


// The HTTP code counts only for a completed transfer: 204 is then Success and 404 is HttpError.
PolicyResult::Status StatusOf(const engine::HttpClient::Response& response) {
    using Transfer = engine::HttpClient::Transfer;
    switch (response.transfer) {
        case Transfer::Cancelled: return PolicyResult::Status::Cancelled;
        case Transfer::TimedOut: return PolicyResult::Status::Timeout;
        case Transfer::Failed: return PolicyResult::Status::ConnectionError;
        case Transfer::TooLarge: return PolicyResult::Status::TooLarge;
        case Transfer::BadRedirect: return PolicyResult::Status::BadRedirect;
        case Transfer::Completed: break;
    }
    const long code = response.httpCode;
    return code >= 200 && code < 300 ? PolicyResult::Status::Success : PolicyResult::Status::HttpError;
}

PolicyResult Fetch(const std::string& url, int timeoutMs, const std::atomic<bool>& cancelled) {
    engine::HttpClient::Response response = engine::HttpClient::Get(url, timeoutMs, cancelled, PolicyRequest::MAX_BODY);
    return PolicyResult{StatusOf(response), response.httpCode, std::move(response.body)};
}

}  // namespace
#endif

const char* PolicyResult::StatusName(Status status) {
    switch (status) {
        case Status::Success: return "Success";
        case Status::NoAddress: return "NoAddress";
        case Status::ConnectionError: return "ConnectionError";
        case Status::TooLarge: return "TooLarge";
        case Status::BadRedirect: return "BadRedirect";
        case Status::Timeout: return "Timeout";
        case Status::HttpError: return "HttpError";
        case Status::Cancelled: return "Cancelled";
    }
    return "Unknown";
}

// Destroying a std::thread that is still joinable ends the program, so the worker has to be joined
// here.
PolicyRequest::~PolicyRequest() { Cancel(); }

void PolicyRequest::Cancel() {
    // Raised before the join, which would otherwise wait for the transfer to end by itself. The
    // call still blocks until the worker has returned.
    if (m_shared) m_shared->cancelled = true;
    if (m_worker.joinable()) m_worker.join();
    m_shared.reset();
}

void PolicyRequest::Start(const std::string& baseUrl, int timeoutMs) {
    // Ends an earlier request and discards its result; assigning a new thread to a joinable
    // m_worker would end the program.
    Cancel();
    m_shared = std::make_shared<Shared>();
#ifdef __EMSCRIPTEN__
    // The browser build makes no network request (and has no threads): every
    // request ends at once as one without an address.
    const bool network = false;
    (void)timeoutMs;
#else
    const bool network = true;
#endif
    if (baseUrl.empty() || !network) {
        // No worker exists yet, so the mutex is not needed. The result is collected through Poll
        // or Await like that of a real request.
        m_shared->result = PolicyResult{PolicyResult::Status::NoAddress, 0, {}};
        return;
    }
#ifndef __EMSCRIPTEN__
    // The worker captures copies and its own reference to the shared block, not this, so it
    // touches no member of the request object.
    m_worker = std::thread([shared = m_shared, url = UrlFor(baseUrl), timeoutMs] {
        PolicyResult result = Fetch(url, timeoutMs, shared->cancelled);
        std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
    });
#endif
}

bool PolicyRequest::InFlight() const { return m_shared != nullptr; }

std::optional<PolicyResult> PolicyRequest::Poll() {
    if (!m_shared) return std::nullopt;
    std::optional<PolicyResult> result;
    {
        // The inner scope releases the lock before the reset below, which can destroy the mutex.
        std::lock_guard lock(m_shared->mutex);
        result = m_shared->result;
    }
    if (!result) return std::nullopt;
    // A short wait at most, since storing the result is the worker's last step.
    if (m_worker.joinable()) m_worker.join();
    m_shared.reset();
    return result;
}

PolicyResult PolicyRequest::Await() {
    // The worker ends right after it stores the result: joining it is waiting for the result.
    if (m_worker.joinable()) m_worker.join();
    if (std::optional<PolicyResult> result = Poll()) return *result;
    // Reached when no request is in flight: none was started, or its result was already collected
    // or cancelled.
    return PolicyResult{PolicyResult::Status::Cancelled, 0, {}};
}

// True only when "data" is false, either as a JSON boolean or as text in any letter case, such as
// "False". A body that does not parse, is not an object or has no "data" gives false.
bool PolicyRequest::SaysStay(const std::string& body) {
    engine::JsonValue answer;
    if (!engine::JsonValue::Parse(body, answer) || !answer.IsObject() || !answer.Has("data")) return false;
    const engine::JsonValue data = answer.Get("data");
    std::string text = data.IsString() ? data.AsString() : data.Dump();
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "false";
}

// Trailing slashes are all removed before PATH is added, so a base gives the same address with
// none, one or several of them.
std::string PolicyRequest::UrlFor(const std::string& baseUrl) {
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + PATH;
}
