/*
 * Performs a blocking GET through libcurl, whose functions are reached by way of a table of
 * pointers filled once, on the first request. Each hop of a redirect chain is a transfer of its
 * own on one shared curl handle: options set before the loop hold for the whole chain, while
 * address, remaining time and body sink are set anew for each hop. Callbacks carry the cancel flag
 * and the size cap into the running transfer, and the curl result is then combined with those two
 * facts into one outcome. The browser build compiles none of this and returns a default response,
 * whose outcome is Failed.
 */
#include "engine/net/HttpClient.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#ifdef KESTROVA_OPEN_ON_FIRST_USE
#include <dlfcn.h>
#endif

#include <chrono>
#include <mutex>

#include "engine/core/Log.h"
#endif

#include <algorithm>
#include <cctype>

namespace engine {

#ifndef __EMSCRIPTEN__
namespace {

struct Sink {
    std::string* body;
    std::size_t cap;
    bool overflowed = false;
};

// The cap is tested before anything is appended, so the body never grows past it: with a cap of
// 1000 and 900 bytes held, a chunk of 100 is taken and one of 101 is refused whole. The flag is
// needed because curl reports the abort as a plain write error.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (sink->body->size() + n > sink->cap) {
        sink->overflowed = true;
        return 0;  // aborts the transfer
    }
    sink->body->append(data, n);
    return n;
}

int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes curl abort the transfer.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// An abort by either callback arrives here as a curl error, which by itself would read as Failed,
// so both flags are looked at before the code. Cancelled comes first and wins even over a transfer
// that had just completed.
HttpClient::Transfer TransferOf(CURLcode code, bool cancelled, bool overflowed) {
    if (cancelled) return HttpClient::Transfer::Cancelled;
    if (overflowed) return HttpClient::Transfer::TooLarge;
    if (code == CURLE_OPERATION_TIMEDOUT) return HttpClient::Transfer::TimedOut;
    return code == CURLE_OK ? HttpClient::Transfer::Completed : HttpClient::Transfer::Failed;
}

// libcurl, opened on the first request rather than linked: linked, it and the
// thirty-odd libraries it needs are mapped and bound at every start-up (about
// 24 M instructions), for a request most runs never make.
struct Curl {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;

    // Open hands out either a full table or an empty one, so a single pointer can stand for all
    // six.
    bool Loaded() const { return easyCleanup != nullptr; }
};

#ifdef KESTROVA_OPEN_ON_FIRST_USE
template <class F>
bool Bind(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

Curl Open() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::Error(Str("no HTTP requests: libcurl.so.4 could not be loaded (", dlerror(), ")"));
        return {};
    }
    Curl c;
    // The chain stops at the first missing name and leaves the table half filled, which is why the
    // failure path returns an empty table and not `c`.
    if (!Bind(library, "curl_global_init", c.globalInit) || !Bind(library, "curl_easy_init", c.easyInit) ||
        !Bind(library, "curl_easy_setopt", c.easySetopt) || !Bind(library, "curl_easy_perform", c.easyPerform) ||
        !Bind(library, "curl_easy_getinfo", c.easyGetinfo) || !Bind(library, "curl_easy_cleanup", c.easyCleanup)) {
        Log::Error("no HTTP requests: libcurl.so.4 lacks a function it should have");
        dlclose(library);
        return {};
    }
    c.globalInit(CURL_GLOBAL_DEFAULT);
    return c;  // kept open for the rest of the run
}
#else
// Linked (a build that bundles libcurl): the same table, bound at link time.
Curl Open() {
    Curl c;
    c.globalInit = curl_global_init;
    c.easyInit = curl_easy_init;
    c.easySetopt = curl_easy_setopt;
    c.easyPerform = curl_easy_perform;
    c.easyGetinfo = curl_easy_getinfo;
    c.easyCleanup = curl_easy_cleanup;
    c.globalInit(CURL_GLOBAL_DEFAULT);
    return c;
}
#endif

const Curl& Library() {
    // A local static is initialised once even when several threads arrive together, so the global
    // init runs once. A failed load is remembered too: later requests fail without another attempt
    // or another log line.
    static const Curl curl = Open();
    return curl;
}

// One request, redirects not followed; `next` gets the address a redirect points to.
HttpClient::Response Fetch(const Curl& lib, CURL* curl, const std::string& url, long timeoutMs,
                           const std::atomic<bool>& cancelled, std::size_t maxBodyBytes, std::string& next) {
    HttpClient::Response response;
    Sink sink{&response.body, maxBodyBytes};
    lib.easySetopt(curl, CURLOPT_URL, url.c_str());
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // The sink lives on this call's stack, so the handle must be given a new one before it
    // performs again.
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = lib.easyPerform(curl);
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.httpCode);
    const char* location = nullptr;
    const bool redirected = response.httpCode >= 300 && response.httpCode < 400;
    // The address belongs to the curl handle, so it is copied before the next transfer. A 3xx
    // answer without a target, such as 304, leaves `next` empty and Get returns it as the final
    // answer.
    if (code == CURLE_OK && redirected && lib.easyGetinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
        next = location;
    } else {
        next.clear();
    }
    response.transfer = TransferOf(code, cancelled.load(), sink.overflowed);
    return response;
}

}  // namespace

// Redirects are followed here, hop by hop, rather than by libcurl: it cannot
// refuse a step from https down to http once http is an allowed protocol.
HttpClient::Response HttpClient::Get(const std::string& url, int timeoutMs, const std::atomic<bool>& cancelled,
                                     std::size_t maxBodyBytes) {
    Response response;
    const Curl& lib = Library();
    if (!lib.Loaded()) return response;
    CURL* curl = lib.easyInit();
    if (!curl) return response;
    lib.easySetopt(curl, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for its time-outs, which does not mix with worker threads.
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    // Curl calls the progress function, and so sees a cancel, only while this option is 0.
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancelled));
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string current = url;
    std::string next;
    for (int hop = 0;; ++hop) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Curl takes a time-out of 0 as no limit at all, so a spent budget must end here. With
        // 5000 ms in total and 3200 used by the first hop, the second gets 1800.
        if (left <= 0) {
            response = Response{Transfer::TimedOut, 0, {}};
            break;
        }
        response = Fetch(lib, curl, current, static_cast<long>(left), cancelled, maxBodyBytes, next);
        if (response.transfer != Transfer::Completed || next.empty()) break;
        // Hop 0 is the original request, so five redirects mean up to six requests; a redirect in
        // the sixth answer is refused. The response keeps that answer's status and body.
        if (hop == MAX_REDIRECTS || !RedirectAllowed(current, next)) {
            response.transfer = Transfer::BadRedirect;
            break;
        }
        current = next;
    }
    lib.easyCleanup(curl);
    return response;
}
#else
HttpClient::Response HttpClient::Get(const std::string&, int, const std::atomic<bool>&, std::size_t) {
    return Response{};
}
#endif

namespace {

bool HasScheme(const std::string& url, const std::string& scheme) {
    if (url.size() < scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

bool HttpClient::RedirectAllowed(const std::string& from, const std::string& to) {
    if (HasScheme(to, "https://")) return true;
    return HasScheme(to, "http://") && !HasScheme(from, "https://");
}

}  // namespace engine
