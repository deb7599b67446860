#include "services/PolicyRequest.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

#include "engine/store/JsonValue.h"

struct PolicyRequest::Shared {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::optional<PolicyResult> result;
};

namespace {

#ifndef __EMSCRIPTEN__
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    static constexpr std::size_t MAX_BODY = 64 * 1024;  // the answer is a small JSON object
    auto* body = static_cast<std::string*>(user);
    const std::size_t n = size * count;
    if (body->size() + n > MAX_BODY) return 0;  // aborts the transfer
    body->append(data, n);
    return n;
}

int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

PolicyResult::Status StatusOf(CURLcode code, long httpCode, bool cancelled) {
    if (cancelled) return PolicyResult::Status::Cancelled;
    if (code == CURLE_OPERATION_TIMEDOUT) return PolicyResult::Status::Timeout;
    if (code != CURLE_OK) return PolicyResult::Status::ConnectionError;
    if (httpCode < 200 || httpCode >= 300) return PolicyResult::Status::HttpError;
    return PolicyResult::Status::Success;
}

PolicyResult Fetch(const std::string& url, int timeoutMs, std::atomic<bool>& cancelled) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    PolicyResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.status = PolicyResult::Status::ConnectionError;
        return result;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelled);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
    curl_easy_cleanup(curl);
    result.status = StatusOf(code, result.httpCode, cancelled.load());
    return result;
}
#endif

}  // namespace

const char* PolicyResult::StatusName(Status status) {
    switch (status) {
        case Status::Success: return "Success";
        case Status::NoAddress: return "NoAddress";
        case Status::ConnectionError: return "ConnectionError";
        case Status::Timeout: return "Timeout";
        case Status::HttpError: return "HttpError";
        case Status::Cancelled: return "Cancelled";
    }
    return "Unknown";
}

PolicyRequest::~PolicyRequest() { Cancel(); }

void PolicyRequest::Cancel() {
    if (m_shared) m_shared->cancelled = true;
    if (m_worker.joinable()) m_worker.join();
    m_shared.reset();
}

void PolicyRequest::Start(const std::string& baseUrl, int timeoutMs) {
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
        m_shared->result = PolicyResult{PolicyResult::Status::NoAddress, 0, {}};
        return;
    }
#ifndef __EMSCRIPTEN__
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
        std::lock_guard lock(m_shared->mutex);
        result = m_shared->result;
    }
    if (!result) return std::nullopt;
    if (m_worker.joinable()) m_worker.join();
    m_shared.reset();
    return result;
}

bool PolicyRequest::SaysStay(const std::string& body) {
    engine::JsonValue answer;
    if (!engine::JsonValue::Parse(body, answer) || !answer.IsObject() || !answer.Has("data")) return false;
    const engine::JsonValue data = answer.Get("data");
    std::string text = data.IsString() ? data.AsString() : data.Dump();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "false";
}

std::string PolicyRequest::UrlFor(const std::string& baseUrl) {
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + PATH;
}
