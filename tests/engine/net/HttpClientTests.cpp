/*
 * Runs HttpClient::RedirectAllowed over pairs of addresses and checks which moves from one to the
 * other it accepts.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"

using engine::HttpClient;

TEST(HttpClientTest, RedirectsStayOnHttpOrHttpsAndNeverStepDownFromHttps) {
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"http://a.test/p", "http://b.test/q", true},
        {"http://a.test/p", "https://b.test/q", true},
        {"https://a.test/p", "https://b.test/q", true},
        {"https://a.test/p", "HTTPS://b.test/q", true},
        {"https://a.test/p", "http://a.test/p", false},
        {"HTTPS://a.test/p", "http://a.test/p", false},
        {"http://a.test/p", "ftp://a.test/p", false},
        {"http://a.test/p", "file:///etc/passwd", false},
        {"http://a.test/p", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HttpClient::RedirectAllowed(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
    }
}
