/*
 * Checks the bridge between the game and the platform backend, with a backend that just records
 * commands and test code that plays the platform's answers. A request sends a numbered command and
 * may store a callback. An answer given to javaCallback is queued and reaches that callback when
 * the main thread queue is drained. One callback slot serves payments, advertisements and sharing,
 * so the order of storing, draining and dropping decides who hears an answer.
 */
#include "Classes/platform/JniSink.h"

#include <gtest/gtest.h>

#include "engine/platform/MainThreadQueue.h"

namespace {

// Commands are kept in order of sending. Questions are answered for the country code and the
// system language; any other returns false and leaves the answer untouched.
struct RecordingBackend : PlatformBackend {
    std::vector<std::pair<int, std::string>> sent;
    void command(int c, const std::string& a) override { sent.emplace_back(c, a); }
    bool commandStr(int c, const std::string&, std::string& answer) override {
        if (c == JniSink::CMD_COUNTRY_CODE) answer = "66";
        if (c == JniSink::CMD_SYS_LANGUAGE) answer = "th";
        return c == JniSink::CMD_COUNTRY_CODE || c == JniSink::CMD_SYS_LANGUAGE;
    }
};

class JniSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_shared<RecordingBackend>();
        JniSink::setBackend(backend);
        engine::MainThreadQueue::getInstance().drain();
    }
    // The callback and the handler may refer to locals of a finished test, so both are removed
    // here.
    void TearDown() override {
        JniSink::dropCallback(this);
        JniSink::setBackend(nullptr);
        JniSink::setAdReadyHandler(nullptr);
    }
    // The tag is put before each answer to show which stored callback ran. The target vector is
    // held by reference and must outlive the last drain.
    JniCallback callback(std::vector<std::string>& into, const char* tagText) {
        return JniCallback{this, [&into, tagText](const char* answer) {
                               into.push_back(std::string(tagText) + ":" + answer);
                           }};
    }
    std::shared_ptr<RecordingBackend> backend;
};

}  // namespace

TEST_F(JniSinkTest, AnswersRunTheStoredCallbackOnTheNextDrainAndKeepIt) {
    std::vector<std::string> got;
    JniSink::pay("100,Pack,sku1,Coins:1;Diamond:0;NoAd:No,USD,0.99", callback(got, "a"));
    ASSERT_EQ(backend->sent.size(), 1u);
    EXPECT_EQ(backend->sent[0].first, 100);

    JniSink::javaCallback(100, "o1,100,sku1,99,1");
    EXPECT_TRUE(got.empty());  // not on the answering thread's call
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(got, (std::vector<std::string>{"a:o1,100,sku1,99,1"}));

    // An empty callback keeps the stored one; a new one replaces it.
    JniSink::playAD(JniCallback{});
    JniSink::javaCallback(140, "1");
    // Draining now delivers the answer to 140 while callback "a" is still stored; the next request
    // replaces it with "b".
    engine::MainThreadQueue::getInstance().drain();
    JniSink::showInterAd(callback(got, "b"));
    JniSink::javaCallback(142, "1");
    // Numbers that carry no callback answer are ignored.
    JniSink::javaCallback(131, "x");
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(got, (std::vector<std::string>{"a:o1,100,sku1,99,1", "a:1", "b:1"}));
}

TEST_F(JniSinkTest, AScreenThatLeftNeverGetsALateAnswer) {
    std::vector<std::string> got;
    JniSink::share("1", "title;content", callback(got, "s"));
    // The two arguments reach the backend as one text, joined by a comma.
    EXPECT_EQ(backend->sent.back().second, "1,title;content");
    JniSink::javaCallback(150, "1,1");
    // The answer is already queued at this point, so dropping the callback must also stop
    // deliveries that are still waiting.
    JniSink::dropCallback(this);
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(JniSink::hasCallback());
}

TEST_F(JniSinkTest, ShareTextIsCutTo256BytesAndDeviceFactsAreRead) {
    // 300 bytes go in and 256 reach the backend.
    JniSink::share(std::string(300, 'x'), JniCallback{});
    EXPECT_EQ(backend->sent.back().second.size(), 256u);
    EXPECT_EQ(JniSink::getContryCode(), 66);
    EXPECT_EQ(JniSink::getSysLanguage(), "th");
    // With no backend to ask, the country code falls back to 0 and the language to "en".
    JniSink::setBackend(nullptr);
    EXPECT_EQ(JniSink::getContryCode(), 0);
    EXPECT_EQ(JniSink::getSysLanguage(), "en");
}

TEST_F(JniSinkTest, AdReadinessReachesTheHandler) {
    std::vector<bool> seen;
    JniSink::setAdReadyHandler([&](bool ready) { seen.push_back(ready); });
    // Answer 141 goes to the readiness handler, with no request or stored callback needed; "1"
    // means ready, "0" not ready, and the order is kept.
    JniSink::javaCallback(141, "1");
    JniSink::javaCallback(141, "0");
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(JniSinkCurrency, ByCountry) {
    EXPECT_STREQ(JniSink::getCurrencyCodeByCountryId(62), "IDR");
    EXPECT_STREQ(JniSink::getCurrencyCodeByCountryId(66), "THB");
    EXPECT_STREQ(JniSink::getCurrencyCodeByCountryId(84), "VND");
    EXPECT_STREQ(JniSink::getCurrencyCodeByCountryId(1), "USD");
}
