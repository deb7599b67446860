// The first-pass policy request against a real HTTP server on the loopback
// interface.
#include <chrono>
#include <thread>

#include "PolicyServer.h"
#include "ServicesFixture.h"
#include "engine/core/Time.h"
#include "services/PolicyRequest.h"

namespace {

// Gives the request up to 2000 polls 5 ms apart, about 10 s. On giving up it records a failure and
// returns a default result, so the caller's own checks still run and a hung request cannot hang
// the tests.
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
    // The padding alone is as long as the cap, so the JSON around it takes the body over. It says
    // "false", so only its size keeps this case from staying.
    const std::string huge = R"({"data":"false","pad":")" + std::string(PolicyRequest::MAX_BODY, 'x') + "\"}";
    const struct {
        const char* name;
        int status;
        std::string body;
        // How many 302s come before the answer: five are still followed, the sixth ends in
        // BadRedirect.
        int redirects;
        PolicyResult::Status expected;
        bool stays;
    } cases[] = {
        {"data false", 200, R"({"data":"false"})", 0, PolicyResult::Status::Success, true},
        {"data False", 200, R"({"code":0,"data":"False"})", 0, PolicyResult::Status::Success, true},
        {"data bool false", 200, R"({"data":false})", 0, PolicyResult::Status::Success, true},
        {"data true", 200, R"({"data":"true"})", 0, PolicyResult::Status::Success, false},
        {"no data", 200, R"({"code":0})", 0, PolicyResult::Status::Success, false},
        {"not JSON", 200, "<html>false</html>", 0, PolicyResult::Status::Success, false},
        {"server error", 500, R"({"data":"false"})", 0, PolicyResult::Status::HttpError, false},
        {"behind one redirect", 200, R"({"data":"false"})", 1, PolicyResult::Status::Success, true},
        {"behind five redirects", 200, R"({"data":"false"})", 5, PolicyResult::Status::Success, true},
        {"behind six redirects", 200, R"({"data":"false"})", 6, PolicyResult::Status::BadRedirect, false},
        {"over the size cap", 200, huge, 0, PolicyResult::Status::TooLarge, false},
    };
    for (const auto& c : cases) {
        // The server is declared before the request and so outlives it.
        PolicyServer server(c.status, c.body, 0, c.redirects);
        PolicyRequest request;
        // The address has a trailing slash here and none in the tests below; both forms have to
        // reach the policy path.
        request.Start(server.Url() + "/");
        const PolicyResult result = Wait(request);
        EXPECT_EQ(result.status, c.expected) << c.name;
        // Staying takes both a successful request and a body that says so: the 500 case also sends
        // "false" and does not stay.
        EXPECT_EQ(result.Succeeded() && PolicyRequest::SaysStay(result.body), c.stays) << c.name;
        EXPECT_FALSE(request.InFlight()) << c.name;
    }
}

TEST(PolicyRequestTest, TimeOutNoServerAndNoAddressFail) {
    {
        // The answer comes after 600 ms and the request gives up after 150 ms, which leaves a wide
        // margin on a slow machine.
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

// A refused login on a first pass ends in one of two ways. If the policy says stay, the callback
// never runs and the player remains on the start screen; with "true" or a server error it runs
// once, with false.
TEST_F(ServicesTest, FirstPassLoginFollowsThePolicyAnswer) {
    const struct {
        const char* name;
        int status;
        const char* body;
        int redirects;
        int calls;           // 0: stays on the start screen
        const char* line;    // the events file's policy line, after "event":"policy",
    } cases[] = {
        {"False: stay", 200, R"({"data":"False"})", 0, 0, R"("status":"Success","http":200,"stay":true)"},
        {"true: enter", 200, R"({"data":"true"})", 0, 1, R"("status":"Success","http":200,"stay":false)"},
        {"500: enter", 500, "oops", 0, 1, R"("status":"HttpError","http":500,"stay":false)"},
        {"false behind a 302: stay", 200, R"({"data":"false"})", 1, 0, R"("status":"Success","http":200,"stay":true)"},
    };
    for (const auto& c : cases) {
        PolicyServer server(c.status, c.body, 0, c.redirects);
        ServiceConfig config;
        config.policyUrl = server.Url();
        SDKMgr& mgr = Manager(ServiceMode::Device, {}, config);
        RecordingDevice& device = Recorded();
        RecordEvents();
        // The start-up check is answered before the tap, so doLogin can go straight on to the
        // publisher's login.
        device.checkAnswer("0");
        int calls = 0;
        // Starts as true, so that the false expected below can only come from the callback.
        bool result = true;
        mgr.doLogin([&](bool r) { ++calls, result = r; }, true);
        device.loginAnswer("0");  // refused, and the player never entered the game
        EXPECT_TRUE(mgr.LoginProcessing()) << c.name;
        // The answer comes over a real socket in real time, while the manager moves on in frames,
        // so each frame is followed by a short sleep. The loop ends after 400 rounds, at least 2
        // s, if no answer is taken.
        for (int i = 0; i < 400 && mgr.LoginProcessing(); ++i) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(mgr.LoginProcessing()) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        if (calls) {
            EXPECT_FALSE(result) << c.name;
        }
        EXPECT_EQ(Events(std::string(R"("event":"policy",)") + c.line).size(), 1u) << c.name;
    }
}

// In a repeatable run the moment of the answer is counted in frames and must not depend on how
// fast the server is.
TEST_F(ServicesTest, ARepeatableRunTakesThePolicyAnswerAtTheSameFrameHoweverLateItComes) {
    auto frameOfTheAnswer = [this](int delayMs) {
        // The body says "true" because only entering the game runs the callback that marks the
        // frame; with "false" the player would stay and answered would never be set.
        PolicyServer server(200, R"({"data":"true"})", delayMs);
        ServiceOptions options;
        options.repeatable = true;
        ServiceConfig config;
        config.policyUrl = server.Url();
        SDKMgr& mgr = Manager(ServiceMode::Device, options, config);
        Recorded().checkAnswer("0");
        bool answered = false;
        mgr.doLogin([&answered](bool) { answered = true; }, true);
        Recorded().loginAnswer("0");  // refused on a first pass: the policy decides
        // Counting starts at the refusal, the point from which the policy decides.
        const std::int64_t asked = engine::Time::FrameCount();
        while (!answered && engine::Time::FrameCount() - asked < 600) engine.RunFrames(1);
        EXPECT_TRUE(answered) << delayMs << " ms";
        const std::int64_t frames = engine::Time::FrameCount() - asked;
        engine::GameObject::Destroy(&mgr.Object());  // a request still in flight ends before its server
        engine.RunFrames(1);
        return frames;
    };
    const std::int64_t prompt = frameOfTheAnswer(0);
    EXPECT_EQ(frameOfTheAnswer(400), prompt);
    // The two runs must match exactly; only against the constant is a difference of one frame
    // allowed.
    EXPECT_NEAR(prompt, SDKMgr::POLICY_ANSWER_FRAMES, 1);
}
