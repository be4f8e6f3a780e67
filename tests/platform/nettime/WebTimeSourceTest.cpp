// The network time: the HTTP date parsed strictly, the Date header of a
// loopback answer taken, bad answers refused, no address -> device clock.
#include "Classes/platform/nettime/WebTimeSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Classes/common/DateUtil.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MainThreadQueue.h"
#include "support/LoopbackHttpServer.h"

namespace {

struct Counter : ServerTimeCallback {
    int calls = 0;
    unsigned long last = 0;
    void receiveTimecallback(unsigned long t) override {
        ++calls;
        last = t;
    }
};

// Pumps the main-thread queue until the source has its answer.
void waitForAnswer() {
    const auto start = std::chrono::steady_clock::now();
    while (WebTimeSource::get().pending() > 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
        engine::MainThreadQueue::getInstance().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

class WebTimeSourceTest : public ::testing::Test {
protected:
    void SetUp() override { DateUtil::setCallback(&m_counter); }
    void TearDown() override {
        DateUtil::setCallback(nullptr);
        DateUtil::resetWebTime();
        WebTimeSource::get().setUrl("");
    }
    Counter m_counter;
    engine::ScopedTestClock m_clock{1700000000};
};

TEST(WebTimeParseTest, OnlyTheFixedHttpDateFormIsTaken) {
    struct Case {
        const char* text;
        bool ok;
        long seconds;
    };
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", true, 784111777},
        {"Thu, 01 Jan 1970 00:00:00 GMT", true, 0},
        {"Thu, 29 Feb 2024 23:59:59 GMT", true, 1709251199},
        {"Mon, 06 Nov 1994 08:49:37 GMT", false, 0},   // weekday does not match
        {"Sun, 06 Nov 1994 08:49:37 UTC", false, 0},   // not GMT
        {"Sunday, 06-Nov-94 08:49:37 GMT", false, 0},  // obsolete form
        {"Sun Nov  6 08:49:37 1994", false, 0},        // asctime form
        {"Fri, 30 Feb 2024 10:00:00 GMT", false, 0},   // no such day
        {"Sun, 06 Nov 1994 24:49:37 GMT", false, 0},   // hour out of range
        {"Wed, 31 Dec 1969 23:59:59 GMT", false, 0},   // before the epoch
        {"Sun, 06 Nov 1994 08:49:37 GMT trailing", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        long out = -7;
        EXPECT_EQ(WebTimeSource::parseHttpDate(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.seconds : -7) << c.text;
    }
}

TEST_F(WebTimeSourceTest, TheDateHeaderOfTheAnswerBecomesTheNetworkTime) {
    fishtest::LoopbackHttpServer server;
    server.route("/time", {204, "", 0, true, "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n"});
    WebTimeSource::get().setUrl(server.url("/time"));
    WebTimeSource::get().refresh();
    EXPECT_EQ(DateUtil::GetWebTime(), 0);  // unknown until the answer
    waitForAnswer();
    EXPECT_EQ(DateUtil::GetWebTime(), 784111777);
    EXPECT_EQ(m_counter.calls, 1);
    EXPECT_EQ(m_counter.last, 784111777u);
    // Carried forward by the device clock.
    m_clock->advanceSeconds(90);
    EXPECT_EQ(DateUtil::GetWebTime(), 784111777 + 90);
}

TEST_F(WebTimeSourceTest, ABadOrMissingHeaderOrNoAnswerLeavesTheTimeUnknown) {
    fishtest::LoopbackHttpServer server;
    server.route("/bad", {200, "", 0, true, "Date: yesterday\r\n"});
    server.route("/none", {200, "", 0, true, ""});
    const std::string urls[] = {
        server.url("/bad"), server.url("/none"),
        "http://127.0.0.1:" + std::to_string(fishtest::LoopbackHttpServer::refusedPort()) + "/"};
    for (const std::string& url : urls) {
        WebTimeSource::get().setUrl(url);
        WebTimeSource::get().refresh();
        waitForAnswer();
        EXPECT_EQ(DateUtil::GetWebTime(), 0) << url;
    }
    EXPECT_EQ(m_counter.calls, 0);
}

TEST_F(WebTimeSourceTest, WithoutAnAddressTheDeviceClockIsTheNetworkTime) {
    WebTimeSource::get().setUrl("");
    WebTimeSource::get().refresh();
    EXPECT_EQ(DateUtil::GetWebTime(), 1700000000);
    EXPECT_EQ(m_counter.calls, 1);
    // Back in the foreground: asked again, and known again at once.
    m_clock->advanceSeconds(3600);
    WebTimeSource::get().refresh();
    EXPECT_EQ(DateUtil::GetWebTime(), 1700003600);
    EXPECT_EQ(m_counter.calls, 2);
}

TEST_F(WebTimeSourceTest, TheDateServiceRefusesATimeThatIsNoMoment) {
    EXPECT_FALSE(DateUtil::setWebTime(0));
    EXPECT_FALSE(DateUtil::setWebTime(-5));
    EXPECT_EQ(DateUtil::GetWebTime(), 0);
    EXPECT_EQ(m_counter.calls, 0);
    EXPECT_TRUE(DateUtil::setWebTime(1700000500));
    EXPECT_EQ(DateUtil::GetWebTime(), 1700000500);
    DateUtil::resetWebTime();
    EXPECT_EQ(DateUtil::GetWebTime(), 0);
}

}  // namespace
