// The autoplay bot reads a popup before it taps on: a tap outside a popup
// closes it, so a bot tapping at once would close it before anyone saw it.
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/view/level/LevelAutoplay.h"
#include "Classes/view/score/LevelUpPopup.h"
#include "LevelFixture.h"

namespace viewtest {
namespace {

using AutoplayReadingTest = LevelTest;

// A popup that does not close itself: the bot's taps alone could close it.
class StillPopup : public PopupLayer {
public:
    StillPopup() { m_ePopupID = POPUP_HELP; }
};

TEST_F(AutoplayReadingTest, APopupStaysOpenAsLongAsAPlayerNeedsToReadIt) {
    SetRecord(1000, 1, 1000);
    engine::Director& d = engine::Director::getInstance();
    LevelAutoplay bot(7, MenuAutoplay(1000.0, 1000.0));  // no menu visits here
    PopupLayer::registerPopup(POPUP_HELP, [](engine::Scene* scene) -> PopupLayer* {
        auto* popup = engine::createWithInit<StillPopup>();
        if (popup && scene) scene->addChild(popup);
        return popup;
    });
    ASSERT_NE(PopupLayer::createByID(POPUP_HELP, m_scene), nullptr);
    const float dt = 1.f / 60.f;
    double t = 0.0;
    for (; t < LevelAutoplay::kReadSeconds - 0.1; t += dt) {
        bot.step(m_level, t);
        d.stepFrame(dt);
    }
    EXPECT_NE(PopupLayer::findPopup(POPUP_HELP, m_scene), nullptr)
        << "closed after " << t << " s, taps " << bot.taps();
    EXPECT_EQ(bot.taps(), 0);
    // Read: the bot plays on.
    for (const double end = t + 1.0; t < end; t += dt) {
        bot.step(m_level, t);
        d.stepFrame(dt);
    }
    EXPECT_GT(bot.taps(), 0);
    PopupLayer::clearRegistry();
}

}  // namespace
}  // namespace viewtest
