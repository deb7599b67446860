// The first-pass policy request against a real HTTP server on the loopback
// interface.
#include <httplib.h>

#include <chrono>
#include <thread>

#include "ServicesFixture.h"
#include "services/PolicyRequest.h"

namespace {

// Serves "/api/open/force_login" with a fixed status and body, optionally late.
class PolicyServer {
public:
    PolicyServer(int status, std::string body, int delayMs = 0) {
        m_server.Get(PolicyRequest::PATH, [=](const httplib::Request&, httplib::Response& res) {
            if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            res.status = status;
            res.set_content(body, "application/json");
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

PolicyResult Wait(PolicyRequest& request) {
    for (int i = 0; i < 2000; ++i) {
        if (auto result = request.Poll()) return *result;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "the request never completed";
    return {};
}

}  // namespace

TEST(PolicyRequestTest, AnswersAndFailures) {
    const struct {
        const char* name;
        int status;
        const char* body;
        PolicyResult::Status expected;
        bool stays;
    } cases[] = {
        {"data false", 200, R"({"data":"false"})", PolicyResult::Status::Success, true},
        {"data False", 200, R"({"code":0,"data":"False"})", PolicyResult::Status::Success, true},
        {"data bool false", 200, R"({"data":false})", PolicyResult::Status::Success, true},
        {"data true", 200, R"({"data":"true"})", PolicyResult::Status::Success, false},
        {"no data", 200, R"({"code":0})", PolicyResult::Status::Success, false},
        {"not JSON", 200, "<html>false</html>", PolicyResult::Status::Success, false},
        {"server error", 500, R"({"data":"false"})", PolicyResult::Status::HttpError, false},
    };
    for (const auto& c : cases) {
        PolicyServer server(c.status, c.body);
        PolicyRequest request;
        request.Start(server.Url() + "/");
        const PolicyResult result = Wait(request);
        EXPECT_EQ(result.status, c.expected) << c.name;
        EXPECT_EQ(result.Succeeded() && PolicyRequest::SaysStay(result.body), c.stays) << c.name;
        EXPECT_FALSE(request.InFlight()) << c.name;
    }
}

TEST(PolicyRequestTest, TimeOutNoServerAndNoAddressFail) {
    {
        PolicyServer slow(200, R"({"data":"false"})", 600);
        PolicyRequest request;
        request.Start(slow.Url(), 150);
        EXPECT_EQ(Wait(request).status, PolicyResult::Status::Timeout);
    }
    {
        PolicyRequest request;
        request.Start("http://127.0.0.1:1");  // nothing listens on port 1
        EXPECT_EQ(Wait(request).status, PolicyResult::Status::ConnectionError);
    }
    PolicyRequest request;
    request.Start("");
    const auto result = request.Poll();  // at once, without the network
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, PolicyResult::Status::NoAddress);
}

TEST_F(ServicesTest, FirstPassLoginFollowsThePolicyAnswer) {
    const struct {
        const char* name;
        int status;
        const char* body;
        int calls;  // 0: stays on the start screen
    } cases[] = {
        {"False: stay", 200, R"({"data":"False"})", 0},
        {"true: enter", 200, R"({"data":"true"})", 1},
        {"500: enter", 500, "oops", 1},
    };
    for (const auto& c : cases) {
        PolicyServer server(c.status, c.body);
        ServiceConfig config;
        config.policyUrl = server.Url();
        SDKMgr& mgr = Manager(ServiceMode::Device, {}, config);
        RecordingDevice& device = Recorded();
        device.checkAnswer("0");
        int calls = 0;
        bool result = true;
        mgr.doLogin([&](bool r) { ++calls, result = r; }, true);
        device.loginAnswer("0");  // refused, and the player never entered the game
        EXPECT_TRUE(mgr.LoginProcessing()) << c.name;
        for (int i = 0; i < 400 && mgr.LoginProcessing(); ++i) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(mgr.LoginProcessing()) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        if (calls) {
            EXPECT_FALSE(result) << c.name;
        }
    }
}
