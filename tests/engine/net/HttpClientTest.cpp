/*
 * Sends requests through the shared HttpClient, mostly to a small server on the loopback address,
 * and checks what reaches the callback. sendAndWait is the common path: it sends, then drains the
 * main-thread queue until the callback has stored an answer. Failures arrive by the same callback
 * as successes, with succeed false and an error text, so an empty optional means that no answer
 * came at all.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/platform/MainThreadQueue.h"
#include "support/LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// Sends one request and pumps the main-thread queue until its answer arrives.
std::optional<HttpResponse> sendAndWait(HttpRequest req, double* seconds = nullptr,
                                        bool* onMainThread = nullptr) {
    std::optional<HttpResponse> got;
    auto mainId = std::this_thread::get_id();
    auto start = std::chrono::steady_clock::now();
    // The callback writes straight into this function's locals. No lock guards them, because the
    // callback is run by drain() in the loop below, on this same thread; the first test checks
    // that through onMainThread.
    HttpClient::getInstance().send(std::move(req), [&](const HttpResponse& r) {
        got = r;
        if (onMainThread != nullptr) *onMainThread = std::this_thread::get_id() == mainId;
    });
    // The bound turns a lost answer into an empty optional instead of a hang. It is longer than
    // the 10 seconds the failure cases allow a request, so the client's own time-out is reported
    // first.
    while (!got && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
        engine::MainThreadQueue::getInstance().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The time includes the polling sleep, so it can run a few milliseconds past the real arrival.
    if (seconds != nullptr) {
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return got;
}

}  // namespace

TEST(HttpClientTest, GetDeliversTheAnswerOnTheMainThreadWithHeadersAndTag) {
    fishtest::LoopbackHttpServer server;
    server.route("/config", {200, "{\"pay\":1}", 0});
    HttpRequest req;
    req.url = server.url("/config");
    req.tag = "getconfig";
    req.headers = {"Content-Type: application/json; charset=utf-8"};
    bool onMain = false;
    auto r = sendAndWait(req, nullptr, &onMain);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->succeed);
    EXPECT_EQ(r->responseCode, 200);
    EXPECT_EQ(r->body, "{\"pay\":1}");
    EXPECT_EQ(r->tag, "getconfig");
    EXPECT_TRUE(onMain);
    EXPECT_NE(server.lastRequest().find("Content-Type: application/json; charset=utf-8"),
              std::string::npos);
}

TEST(HttpClientTest, AnswersOverTheBodyCapFailWhetherAnnouncedOrNot) {
    fishtest::LoopbackHttpServer server;
    // This is 65536, which the expected error text below spells out, so the two have to change
    // together.
    const std::size_t cap = 64 * 1024;
    // An announced length can be refused before the body comes in, while an unannounced one is
    // only found too large as the bytes arrive. Both ways are tried on each side of the cap:
    // exactly 65536 bytes pass, and 65537 announced bytes fail.
    struct Case {
        const char* path;
        std::size_t size;
        bool announced;
        bool ok;
    } cases[] = {
        {"/fits", cap, true, true},
        {"/fits-unannounced", cap, false, true},
        {"/over", cap + 1, true, false},
        {"/over-unannounced", cap * 4, false, false},
    };
    for (const Case& c : cases) {
        server.route(c.path, {200, std::string(c.size, 'x'), 0, c.announced});
        HttpRequest req;
        req.url = server.url(c.path);
        req.maxBodyBytes = cap;
        auto r = sendAndWait(req);
        ASSERT_TRUE(r.has_value()) << c.path;
        EXPECT_EQ(r->succeed, c.ok) << c.path << ": " << r->error;
        if (c.ok) {
            EXPECT_EQ(r->body.size(), c.size) << c.path;
        } else {
            // What had arrived before the cap was hit is not handed out as if it were an answer.
            EXPECT_TRUE(r->body.empty()) << c.path;
            EXPECT_EQ(r->error, "answer larger than 65536 bytes") << c.path;
        }
    }
    EXPECT_EQ(HttpRequest().maxBodyBytes, HttpRequest::kDefaultMaxBodyBytes);
}

TEST(HttpClientTest, PostSendsItsBody) {
    fishtest::LoopbackHttpServer server;
    server.route("/post", {200, "ok", 0});
    HttpRequest req;
    req.method = HttpRequest::Method::Post;
    req.url = server.url("/post");
    req.body = "a=1";
    auto r = sendAndWait(req);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->succeed);
    // The server's copy of the request is searched as raw text, so method and path are matched
    // together as they stand in the request line.
    EXPECT_NE(server.lastRequest().find("POST /post"), std::string::npos);
}

TEST(HttpClientTest, FailuresAreReportedQuicklyAndClearly) {
    fishtest::LoopbackHttpServer server;
    server.route("/slow", {200, "late", 5000});
    // A 404 is a complete answer and keeps its code even though it counts as a failure. A refused
    // port and a time-out never see a status line, so their code is 0. maxSeconds leaves slack
    // above the time-outs for a slow machine.
    struct Case {
        const char* name;
        std::string url;
        long totalTimeout;
        long expectedCode;
        double maxSeconds;
    };
    const Case cases[] = {
        {"404", server.url("/nothing-here"), 10, 404, 5.0},
        {"refused port",
         "http://127.0.0.1:" + std::to_string(fishtest::LoopbackHttpServer::refusedPort()) + "/",
         10, 0, 5.0},
        {"time-out", server.url("/slow"), 1, 0, 4.0},
    };
    for (const auto& c : cases) {
        // The checks below do not print which case they belong to, so the trace adds its name to a
        // failure.
        SCOPED_TRACE(c.name);
        HttpRequest req;
        req.url = c.url;
        req.connectTimeoutSeconds = 2;
        req.totalTimeoutSeconds = c.totalTimeout;
        double seconds = 0;
        auto r = sendAndWait(req, &seconds);
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(r->succeed);
        EXPECT_EQ(r->responseCode, c.expectedCode);
        EXPECT_FALSE(r->error.empty());
        EXPECT_LT(seconds, c.maxSeconds);
    }
}

TEST(HttpClientTest, OnlyWebProtocolsAreFetched) {
    HttpRequest req;
    // This file exists on a usual Unix system, so a client that followed the address would come
    // back with a body. The refusal still has to reach the callback, or the caller would wait for
    // nothing.
    req.url = "file:///etc/passwd";
    auto r = sendAndWait(req);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->succeed);
    EXPECT_TRUE(r->body.empty());
}

TEST(HttpClientTest, TheAnswersHeadersAreKeptAndFoundInAnyCase) {
    fishtest::LoopbackHttpServer server;
    // The Date value has two spaces before it and one after it, and header() is expected to give
    // it back without them.
    server.route("/t", {200, "", 0, true, "Date:  Sun, 06 Nov 1994 08:49:37 GMT \r\nX-Two: b\r\n"});
    HttpRequest req;
    req.url = server.url("/t");
    auto r = sendAndWait(req);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->header("date"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(r->header("X-TWO"), "b");
    EXPECT_EQ(r->header("Missing"), "");
    // The status line comes just before the headers on the wire and must not be kept as one of
    // them.
    for (const std::string& line : r->headers) EXPECT_EQ(line.find("HTTP/"), std::string::npos);
}
