#include "Classes/platform/desktop/DesktopPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/platform/JniSink.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "support/TempDir.h"

namespace {

class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(dir.path());
        platform = std::make_shared<DesktopPlatform>(DesktopPlatform::settingsFor("en"));
        JniSink::setBackend(platform);
        // Tasks left in the shared queue by an earlier test would otherwise run in the middle of
        // this one.
        engine::MainThreadQueue::getInstance().drain();
    }
    void TearDown() override {
        // The stored callback points into this fixture, so it has to be dropped before the fixture
        // is destroyed.
        JniSink::dropCallback(this);
        JniSink::setBackend(nullptr);
        engine::FileUtils::getInstance().setWritablePath(saved);
    }
    // Advances the platform and the main thread until nothing more happens.
    void run(double seconds) {
        // Each step ticks first and drains second, so an answer queued by a tick is delivered
        // within the same step.
        for (double t = 0; t < seconds; t += 0.1) {
            platform->tick(0.1);
            engine::MainThreadQueue::getInstance().drain();
        }
    }
    // The fixture's address is the owner key, the same one TearDown passes to dropCallback.
    JniCallback record() {
        return JniCallback{this, [this](const char* a) { answers.emplace_back(a); }};
    }
    fishtest::TempDir dir;
    std::string saved;
    std::shared_ptr<DesktopPlatform> platform;
    std::vector<std::string> answers;
};

}  // namespace

TEST_F(DesktopPlatformTest, SandboxPurchaseIsApprovedOrCancelledThroughTheConfirmation) {
    // No purchase screen is set yet, so the request is approved without asking: status 1, with the
    // price 0.99 turned into the amount 99.
    JniSink::pay("100,Coins S,coin_s,Coins:100000;Diamond:0;NoAd:No,USD,0.99", record());
    run(2);
    ASSERT_EQ(answers.size(), 1u);
    std::string a = answers[0];
    EXPECT_EQ(a.substr(0, 2), "SB");
    EXPECT_NE(a.find(",100,coin_s,99,1"), std::string::npos) << a;

    PurchaseRequest shown;
    platform->setPurchaseUi([&](const PurchaseRequest& r, std::function<void(bool)> decide) {
        shown = r;
        decide(false);
    });
    // The empty callback leaves the one from the first payment in place, so the answer still lands
    // in the list. The refusal gives status 3, and the price 35, having no decimals, stays 35.
    JniSink::pay("101,Gems,gem_1,Coins:0;Diamond:50;NoAd:No,THB,35", JniCallback{});
    run(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(shown.productId, "gem_1");
    EXPECT_EQ(shown.price, "35");
    EXPECT_NE(answers[1].find(",101,gem_1,35,3"), std::string::npos) << answers[1];

    // A request that cannot be read is still answered, with a final 0, so the caller is not left
    // waiting.
    JniSink::pay("garbage", JniCallback{});
    run(1);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2].back(), '0');
}

TEST_F(DesktopPlatformTest, AdvertisementsAnswerAfterTheOverlayAndBecomeReadyAgain) {
    std::vector<bool> ready;
    JniSink::setAdReadyHandler([&](bool r) { ready.push_back(r); });
    double shownFor = 0;
    platform->setAdUi([&](bool rewarded, double seconds) {
        EXPECT_TRUE(rewarded);
        shownFor = seconds;
    });
    JniSink::playAD(record());
    // The answer must come after these 2 seconds but within the next 1.5, once the advertisement's
    // running time is over.
    run(2.0);
    EXPECT_TRUE(answers.empty());
    run(1.5);
    EXPECT_EQ(answers, (std::vector<std::string>{"1"}));
    EXPECT_DOUBLE_EQ(shownFor, platform->settings().adSeconds);
    // Six more seconds bring exactly one readiness report.
    run(6);
    EXPECT_EQ(ready, (std::vector<bool>{true}));
    // The handler refers to a local vector, so it must be removed before the test returns.
    JniSink::setAdReadyHandler(nullptr);
}

TEST_F(DesktopPlatformTest, ShareSavesTextAndScreenshotAndAnswersSuccess) {
    dir.write("share_screen.png", "PNGDATA");
    JniSink::share("1", "Big win;I caught a golden fish", record());
    run(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"1,1"}));
    int txt = 0, png = 0;
    // Files are counted by extension, so the test does not depend on the names chosen for them.
    for (auto& e : std::filesystem::directory_iterator(dir.path() + "/shares")) {
        if (e.path().extension() == ".txt") ++txt;
        if (e.path().extension() == ".png") ++png;
    }
    EXPECT_EQ(txt, 1);
    EXPECT_EQ(png, 1);
}

TEST_F(DesktopPlatformTest, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    platform->setUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    // The opener is called directly, so the result can be checked without advancing time.
    JniSink::openWebPage("https://example.org/page");
    JniSink::openWebPage("file:///etc/passwd");
    JniSink::openWebPage("javascript:alert(1)");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/page"}));
}

TEST_F(DesktopPlatformTest, LocalNotificationIsLoggedAndShownAsANotice) {
    std::vector<std::pair<int, std::string>> shown;
    platform->setNoticeUi([&](int kind, const std::string& text) {
        shown.push_back({kind, text});
    });
    engine::ScopedLogCapture log;
    JniSink::postLocalNotification(3, "20");
    JniSink::postLocalNotification(4, "a, b");  // commas stay in the text
    EXPECT_TRUE(log.contains("local notification: kind 3: 20"));
    EXPECT_TRUE(log.contains("local notification: kind 4: a, b"));
    // Malformed commands from elsewhere are refused, not shown.
    platform->command(JniSink::CMD_LOCAL_PUSH, "no kind");
    platform->command(JniSink::CMD_LOCAL_PUSH, "x3,text");
    platform->command(JniSink::CMD_LOCAL_PUSH, ",text");
    EXPECT_EQ(log.countContaining("local notification refused"), 3);
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{3, "20"}, {4, "a, b"}}));
}

// Both "id" and "in" give the language "in", and a language outside the table, such as fr_FR,
// falls back to English with country 1.
TEST(DesktopPlatformSettings, LanguageAndCountryFromLocale) {
    struct Case {
        const char* in;
        const char* lang;
        int country;
    } cases[] = {{"th_TH.UTF-8", "th", 66}, {"vi", "vi", 84},   {"id_ID", "in", 62},
                 {"in", "in", 62},          {"fr_FR", "en", 1}, {"en_US.UTF-8", "en", 1}};
    for (const auto& c : cases) {
        auto s = DesktopPlatform::settingsFor(c.in);
        EXPECT_EQ(s.language, c.lang) << c.in;
        EXPECT_EQ(s.countryCode, c.country) << c.in;
    }
    // A price with decimals becomes hundredths (0.99 gives 99), one without keeps its value, and a
    // negative one counts as 0.
    EXPECT_EQ(DesktopPlatform::amountOfPrice("0.99"), 99);
    EXPECT_EQ(DesktopPlatform::amountOfPrice("15000"), 15000);
    EXPECT_EQ(DesktopPlatform::amountOfPrice("-3"), 0);
}
