// The rating popup: reached from the settings, its texts, the rate button
// (store page through the bridge when an address is set, request 125 once),
// later and back.
#include <memory>
#include <string>
#include <vector>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/TextConf.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/platform/JniSink.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/shell/screens/ShellSettings.h"
#include "Classes/view/menu/IOSReviewPopup.h"
#include "Classes/view/menu/OptionLayer.h"
#include "MenuFixture.h"
#include "engine/core/MenuItem.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "support/QuietSocketSink.h"

namespace menutest {
namespace {

// Opens the rating popup the way a player does, through the settings, and records what leaves the
// game when its buttons are tapped. WebRecorder stands behind JniSink and keeps the addresses of
// web pages to open; ReviewSink stands in as the socket sink and counts review requests. Both are
// reached through global pointers, so the fixture sets them after the base SetUp and clears them
// in TearDown. The tests then compare the two records with the popup's state.
struct WebRecorder : PlatformBackend {
    std::vector<std::string> opened;
    void command(int command, const std::string& argument) override {
        if (command == JniSink::CMD_OPEN_WEB) opened.push_back(argument);
    }
    bool commandStr(int, const std::string&, std::string&) override { return false; }
};

// Counts the review requests; the rest of the sink's behaviour comes from the quiet base.
struct ReviewSink : fishtest::QuietSocketSink {
    int reviews = 0;
    void SendReview() override { ++reviews; }
};

class ReviewPopupTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        JniSink::setBackend(m_web);
        SocketSink::g_pSocketSink = &m_sink;
        ShellSettings::get().reviewUrl = "https://store.example/reef-rush";
    }
    // The address, the sink pointer and the backend are global. The sink is a member of the
    // fixture, so the pointer has to be cleared before the fixture is destroyed.
    void TearDown() override {
        ShellSettings::get().reviewUrl.clear();
        SocketSink::g_pSocketSink = nullptr;
        JniSink::setBackend(nullptr);
        MenuTest::TearDown();
    }
    // Null once the popup has left the running scene, which is how the tests see that it closed.
    IOSReviewPopup* popup() const {
        return dynamic_cast<IOSReviewPopup*>(
            PopupLayer::findPopup(IOSReviewPopup::kPopupNumber, running()));
    }
    // Returns null when the settings or their rate button are missing, so callers check the result
    // first. The first wait lets the settings reach full size, since the tap is aimed at the
    // button's place on the screen; the second lets the popup open.
    IOSReviewPopup* openFromSettings() {
        PopupLayer::createByID(POPUP_OPTION, running());
        step(0.5);
        auto* options =
            dynamic_cast<OptionLayer*>(running()->getChildByTag(OptionLayer::kPopupNumber));
        if (options == nullptr || options->getReviewButton() == nullptr) return nullptr;
        tap(centreOf(options->getReviewButton()));
        step(0.5);
        return popup();
    }
    // Every label text under node.
    static void texts(const engine::Node* node, std::vector<std::string>& out) {
        if (auto* label = dynamic_cast<const engine::LabelTTF*>(node))
            out.push_back(label->getString());
        for (const engine::Node* child : node->getChildren()) texts(child, out);
    }
    // Compares whole labels with the text stored under the key, so a text that is split over
    // labels or put inside a longer one does not match.
    static bool shows(const engine::Node* node, const char* key) {
        std::vector<std::string> all;
        texts(node, all);
        const std::string want = TextConf::GetText(key);
        for (const std::string& t : all)
            if (t == want) return true;
        return false;
    }

    // Shared with JniSink, so the test can still read the record after handing it over.
    std::shared_ptr<WebRecorder> m_web = std::make_shared<WebRecorder>();
    ReviewSink m_sink;
};

TEST_F(ReviewPopupTest, TheSettingsRateButtonOpensThePopupInPlaceOfTheSettings) {
    IOSReviewPopup* review = openFromSettings();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(running()->getChildByTag(OptionLayer::kPopupNumber), nullptr);
    EXPECT_TRUE(review->isOpen());
    EXPECT_TRUE(shows(review, "review_popup_title"));
    EXPECT_TRUE(shows(review, "review_popup_text"));
    EXPECT_TRUE(shows(review->getRateButton(), "review_popup_rate"));
    EXPECT_TRUE(shows(review->getLaterButton(), "review_popup_later"));
    EXPECT_EQ(review->getSocketSink(), &m_sink);
}

TEST_F(ReviewPopupTest, RateOpensTheStorePageAndAsksForTheRewardOnce) {
    IOSReviewPopup* review = openFromSettings();
    ASSERT_NE(review, nullptr);
    // The count runs for the whole process and other tests may have raised it, so the check is for
    // one more than before.
    const int before = IOSReviewPopup::ratingsThisRun();
    // Taken before the first tap, so that both taps land on the same point with no time passing
    // between them.
    const engine::Vec2 at = centreOf(review->getRateButton());
    tap(at);
    tap(at);  // a second tap while it closes asks nothing more
    EXPECT_EQ(m_sink.reviews, 1);
    EXPECT_EQ(m_web->opened, (std::vector<std::string>{"https://store.example/reef-rush"}));
    EXPECT_EQ(IOSReviewPopup::ratingsThisRun(), before + 1);
    step(1.0);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(ReviewPopupTest, WithoutAStoreAddressItSaysSoAndStillAsksForTheReward) {
    // Cleared before the popup opens, because SetUp has set an address.
    ShellSettings::get().reviewUrl.clear();
    IOSReviewPopup* review = openFromSettings();
    ASSERT_NE(review, nullptr);
    engine::ScopedLogCapture log;
    // The missing address stops the web page but not the request: one log line, no page opened,
    // one review sent.
    tap(centreOf(review->getRateButton()));
    EXPECT_EQ(log.countContaining("no store address set"), 1);
    EXPECT_TRUE(m_web->opened.empty());
    EXPECT_EQ(m_sink.reviews, 1);
}

TEST_F(ReviewPopupTest, LaterAndBackOnlyClose) {
    // Both ways out are tried in one test, so the zero counts at the end cover the two together.
    // The first popup must be gone before the second is opened.
    for (const bool later : {true, false}) {
        IOSReviewPopup* review = openFromSettings();
        ASSERT_NE(review, nullptr);
        engine::Node* button = later ? static_cast<engine::Node*>(review->getLaterButton())
                                     : review->getChildByTag(PopupTags::kBackButton);
        ASSERT_NE(button, nullptr);
        if (!later) button = button->getChildren().front();  // the back button's item
        tap(centreOf(button));
        step(1.0);
        EXPECT_EQ(popup(), nullptr) << later;
    }
    EXPECT_EQ(m_sink.reviews, 0);
    EXPECT_TRUE(m_web->opened.empty());
}

TEST_F(ReviewPopupTest, OnceRewardedItThanksInsteadOfPromisingCoins) {
    // Stored before the popup is opened, which then shows the done text in place of the usual one.
    LocalDataUtil::setIOSReview(true);
    IOSReviewPopup* review = openFromSettings();
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(shows(review, "review_popup_done"));
    EXPECT_FALSE(shows(review, "review_popup_text"));
}

}  // namespace
}  // namespace menutest
