// The payment-configuration request against a loopback server.
#include "Classes/shell/screens/PayConfigRequest.h"
#include "ShellFixture.h"
#include "support/LoopbackHttpServer.h"

namespace fishtest {
namespace {

class PayConfigTest : public ShellTest {
protected:
    // Runs the main-thread queue until the request is done (at most 5 s).
    static bool waitDone(const PayConfigRequest& request) {
        // The result arrives through the main-thread queue, so sleeping alone would not finish the
        // request; it has to be drained between the pauses.
        for (int i = 0; i < 500 && !request.isDone(); ++i) {
            engine::MainThreadQueue::getInstance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // False means the time ran out, which the callers turn into a failed test.
        return request.isDone();
    }
};

TEST_F(PayConfigTest, AnswerSetsTheLocalPayFlag) {
    LoopbackHttpServer server;
    // The flag is read from "open" inside "data". The "code" field plays no part: other tests
    // leave it out and their answers are accepted too.
    server.route("/third/fishPay", {200, R"({"code":0,"data":{"open":true}})", 0});
    ShellSettings::get().payConfigHost = "127.0.0.1";
    ShellSettings::get().payConfigPort = server.port();
    engine::ScopedLogCapture log;
    // The test keeps this pointer until the request is done. Letting go of it earlier would drop
    // the answer, as the late-answer test shows.
    auto request = std::make_shared<PayConfigRequest>();
    request->start();
    ASSERT_TRUE(waitDone(*request));
    EXPECT_TRUE(GameGlobal::getInstance()->m_bLocalPayOpen);
    EXPECT_TRUE(log.contains("isOpen:1"));
    EXPECT_NE(server.lastRequest().find("GET /third/fishPay"), std::string::npos);
    EXPECT_NE(server.lastRequest().find("Content-Type: application/json; charset=utf-8"),
              std::string::npos);
}

// The body is valid JSON followed by spaces, 23 bytes longer than the cap, so nothing but its size
// can make it fail. It says false while the flag is set to true beforehand, so an accepted answer
// would show as a changed flag.
TEST_F(PayConfigTest, AnOversizedAnswerIsAFailureAndKeepsTheFlag) {
    LoopbackHttpServer server;
    // A valid answer padded past the cap, announced and not.
    const std::string padded =
        R"({"data":{"open":false}})" + std::string(PayConfigRequest::kMaxAnswerBytes, ' ');
    // An announced length can be refused before the body is read; without one the cap can be
    // noticed only by counting the bytes that arrive.
    for (bool announced : {true, false}) {
        server.route("/third/fishPay", {200, padded, 0, announced});
        ShellSettings::get().payConfigHost = "127.0.0.1";
        ShellSettings::get().payConfigPort = server.port();
        GameGlobal::getInstance()->m_bLocalPayOpen = true;
        engine::ScopedLogCapture log;
        auto request = std::make_shared<PayConfigRequest>();
        request->start();
        ASSERT_TRUE(waitDone(*request));
        EXPECT_TRUE(GameGlobal::getInstance()->m_bLocalPayOpen) << announced;
        EXPECT_TRUE(log.contains("Get config from service failed!")) << announced;
    }
}

// The address is built from the settings at each call, so switching HTTPS off changes the next
// result. Only the scheme differs; the port is written out both times.
TEST_F(PayConfigTest, TheAddressTakesHttpsWhenConfigured) {
    ShellSettings& s = ShellSettings::get();
    s.payConfigHost = "pay.example";
    s.payConfigPort = 8443;
    s.payConfigHttps = true;
    EXPECT_EQ(PayConfigRequest::url(), "https://pay.example:8443/third/fishPay");
    s.payConfigHttps = false;
    EXPECT_EQ(PayConfigRequest::url(), "http://pay.example:8443/third/fishPay");
}

// The flag is set to true first, so false at the end can come only from the answer.
TEST_F(PayConfigTest, ClosedAnswerClearsTheFlag) {
    LoopbackHttpServer server;
    server.route("/third/fishPay", {200, R"({"data":{"open":false}})", 0});
    ShellSettings::get().payConfigHost = "127.0.0.1";
    ShellSettings::get().payConfigPort = server.port();
    GameGlobal::getInstance()->m_bLocalPayOpen = true;
    engine::ScopedLogCapture log;
    auto request = std::make_shared<PayConfigRequest>();
    request->start();
    ASSERT_TRUE(waitDone(*request));
    EXPECT_FALSE(GameGlobal::getInstance()->m_bLocalPayOpen);
    EXPECT_TRUE(log.contains("isOpen:0"));
}

// The flag stays true in each case. The body sent with status 500 says true as well, so there it
// is the log line that tells a refused answer from an accepted one.
TEST_F(PayConfigTest, FailuresKeepTheFlagAndAreLogged) {
    LoopbackHttpServer server;
    server.route("/third/fishPay", {500, R"({"data":{"open":true}})", 0});
    struct Case {
        std::string host;
        int port;
    } cases[] = {{"", 0},                                           // no back office
                 {"127.0.0.1", LoopbackHttpServer::refusedPort()},  // nobody listens
                 {"127.0.0.1", server.port()}};                     // an error status
    for (const Case& c : cases) {
        ShellSettings::get().payConfigHost = c.host;
        ShellSettings::get().payConfigPort = c.port;
        GameGlobal::getInstance()->m_bLocalPayOpen = true;
        engine::ScopedLogCapture log;
        auto request = std::make_shared<PayConfigRequest>();
        request->start();
        // A failed request must count as done too, even with an empty host, or whoever waits for
        // it would wait until the time limit.
        ASSERT_TRUE(waitDone(*request)) << c.host << ":" << c.port;
        EXPECT_TRUE(log.contains("Get config from service failed!"));
        EXPECT_TRUE(GameGlobal::getInstance()->m_bLocalPayOpen);
    }
}

// parseAnswer() returns whether it found a real boolean and writes its second argument only then.
// The text "true" and the number 1 are not converted. The variable is set back to true for each
// body, so a stray write of false would be seen.
TEST_F(PayConfigTest, AnswerBodiesThatDoNotHoldABooleanOpenAreFailures) {
    bool open = true;
    EXPECT_TRUE(PayConfigRequest::parseAnswer(R"({"data":{"open":false}})", open));
    EXPECT_FALSE(open);
    for (const char* body :
         {"", "not json", "[1,2]", R"({"open":true})", R"({"data":3})",
          R"({"data":{"open":"true"}})", R"({"data":{"open":1}})", R"({"data":{}})"}) {
        open = true;
        EXPECT_FALSE(PayConfigRequest::parseAnswer(body, open)) << body;
        EXPECT_TRUE(open) << body;
    }
}

TEST_F(PayConfigTest, DeeplyNestedAnswerIsAFailureNotACrash) {
    // The answer comes from the network: nesting past the parser's limit
    // made it throw out of the logo screen.
    for (const char* open : {"[", "{\"a\":"}) {
        std::string body;
        // The brackets are never closed, so the text is broken as well as deep; with the second
        // opener it is 500,000 characters long. The parser must return false and leave the value
        // alone, not throw or run out of stack.
        for (int i = 0; i < 100000; ++i) body += open;
        bool value = true;
        EXPECT_FALSE(PayConfigRequest::parseAnswer(body, value)) << open;
        EXPECT_TRUE(value);
    }
}

// The request loses its last owner at the end of the inner block, while the server is still
// holding back the answer. When the answer comes in, it must neither touch the destroyed request
// nor set the flag.
TEST_F(PayConfigTest, LateAnswerForARequestThatIsGoneIsDropped) {
    LoopbackHttpServer server;
    server.route("/third/fishPay", {200, R"({"data":{"open":true}})", 200});
    ShellSettings::get().payConfigHost = "127.0.0.1";
    ShellSettings::get().payConfigPort = server.port();
    {
        auto request = std::make_shared<PayConfigRequest>();
        request->start();
    }
    // Draining goes on for at least 600 ms, so the delayed answer has time to arrive and a wrong
    // delivery would be noticed.
    for (int i = 0; i < 60; ++i) {
        engine::MainThreadQueue::getInstance().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(GameGlobal::getInstance()->m_bLocalPayOpen);
}

}  // namespace
}  // namespace fishtest
