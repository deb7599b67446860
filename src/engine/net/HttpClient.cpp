#include "engine/net/HttpClient.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <mutex>
#endif

namespace engine {

#ifndef __EMSCRIPTEN__
namespace {

struct Sink {
    std::string* body;
    std::size_t cap;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (sink->body->size() + n > sink->cap) return 0;  // aborts the transfer
    sink->body->append(data, n);
    return n;
}

int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

HttpClient::Transfer TransferOf(CURLcode code, bool cancelled) {
    if (cancelled) return HttpClient::Transfer::Cancelled;
    if (code == CURLE_OPERATION_TIMEDOUT) return HttpClient::Transfer::TimedOut;
    return code == CURLE_OK ? HttpClient::Transfer::Completed : HttpClient::Transfer::Failed;
}

}  // namespace

HttpClient::Response HttpClient::Get(const std::string& url, int timeoutMs, const std::atomic<bool>& cancelled,
                                     std::size_t maxBodyBytes) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Response response;
    CURL* curl = curl_easy_init();
    if (!curl) return response;
    Sink sink{&response.body, maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancelled));
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.httpCode);
    curl_easy_cleanup(curl);
    response.transfer = TransferOf(code, cancelled.load());
    return response;
}
#else
HttpClient::Response HttpClient::Get(const std::string&, int, const std::atomic<bool>&, std::size_t) {
    return Response{};
}
#endif

}  // namespace engine
