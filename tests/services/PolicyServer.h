#pragma once
// A policy endpoint on the loopback interface, for the request's and the
// executable's tests.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "services/PolicyRequest.h"

// Serves "/api/open/force_login" with a fixed status and body, optionally
// late, optionally behind `redirects` 302s in a row (through "/hop/N").
class PolicyServer {
public:
    PolicyServer(int status, std::string body, int delayMs = 0, int redirects = 0) {
        auto answer = [=](httplib::Response& res, int hopsLeft) {
            if (hopsLeft > 0) {
                res.set_redirect("/hop/" + std::to_string(hopsLeft - 1), 302);
                return;
            }
            if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            res.status = status;
            res.set_content(body, "application/json");
        };
        m_server.Get(PolicyRequest::PATH, [=](const httplib::Request&, httplib::Response& res) { answer(res, redirects); });
        m_server.Get(R"(/hop/(\d+))", [=](const httplib::Request& req, httplib::Response& res) {
            answer(res, std::stoi(req.matches[1]));
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // The socket listens from bind_to_any_port on: early requests queue.
    }
    ~PolicyServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};
