// Texts that must stay inside their boxes: the fitting rule itself, and every
// text of every language laid out in the box of the widget that shows it,
// with the game's own font and the shipped pictures' sizes.
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/common/TextConf.h"
#include "Classes/screenbase/TextFit.h"
#include "Classes/shell/screens/GameViewLoadLayer.h"
#include "Classes/shell/screens/LoadTips.h"
#include "ShellFixture.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace fishtest {
namespace {

constexpr const char* kFont = "BAUHAUSB.ttf";
// Smaller than this a text is no longer read at a glance.
constexpr float kReadable = 0.5f;

using TextFitTest = ShellTest;

bool Inside(const engine::Size& shown, const engine::Size& box) {
    // Half a unit is allowed for rounding, so 420.5 still fits a width of 420. A height of 0 or
    // less means no limit on height.
    return shown.width <= box.width + 0.5f &&
           (box.height <= 0.f || shown.height <= box.height + 0.5f);
}

TEST_F(TextFitTest, ATextKeepsItsSizeWrapsOrShrinksToStayInItsBox) {
    const std::string shortText = "Tap to fire";
    const std::string longText =
        "Tap anywhere to fire, catch fish to win coins and unlock bigger cannons";
    const struct {
        const char* what;
        const std::string& text;
        engine::Size box;
        bool sameSize;  // left as it was
        bool wrapped;   // more than one line
    } cases[] = {
        {"short text, roomy box", shortText, {400.f, 60.f}, true, false},
        {"long text, tall box: wraps", longText, {420.f, 130.f}, false, true},
        {"long text, one-line box: shrinks", longText, {420.f, 0.f}, false, false},
        {"long text, low box: shrinks on one line or wraps smaller",
         longText,
         {420.f, 48.f},
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LabelTTF* label = engine::LabelTTF::create(c.text, kFont, 30.f);
        // Away from the origin, so that a fit which moved the label would be noticed below.
        label->setPosition(300.f, 200.f);
        fitLabel(label, c.box);
        EXPECT_TRUE(Inside(shownSize(label), c.box))
            << shownSize(label).width << " x " << shownSize(label).height;
        // Checked in both directions: the short text must keep a scale of exactly 1, and the three
        // long ones must end with another scale, the wrapped one included.
        EXPECT_EQ(label->getScale() == 1.f, c.sameSize);
        // A false here does not demand a single line; the low box may be met either way.
        if (c.wrapped) {
            EXPECT_GT(label->getLineCount(), 1);
        }
        // A box without a height stands for one line, so the text has to shrink to the width and
        // may not wrap.
        if (c.box.height <= 0.f) {
            EXPECT_EQ(label->getLineCount(), 1);
        }
        EXPECT_EQ(label->getPosition(), (engine::Vec2{300.f, 200.f}));  // still centred there
        // Fitting again starts from the plain text: the same result.
        const engine::Size first = shownSize(label);
        // If fitting started from the already shrunk label, the second call would make it smaller
        // again.
        fitLabel(label, c.box);
        EXPECT_EQ(shownSize(label), first);
    }
    fitLabel(nullptr, {100.f, 10.f});  // nothing to fit: nothing happens
}

// One widget: the text keys it shows, its font size and its box.
struct Widget {
    const char* name;
    // Texts that share one font size and one box; each is laid out on its own.
    std::vector<std::string> keys;
    float fontSize;
    engine::Size box;
};

// The sprite serves just to get the picture's shipped size; insideOf takes the margin off, so a
// changed picture changes the box with it.
engine::Size PictureInside(const char* picture, float margin) {
    engine::Sprite* plate = engine::Sprite::createWithPicture(picture);
    return insideOf(plate, margin);
}

TEST_F(TextFitTest, EveryTextOfEveryLanguageFitsTheWidgetThatShowsIt) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("toll_view_ui.plist");
    const engine::Size notice = PictureInside("notice_bg.png", 16.f);
    // A missing picture would leave a tiny box. Stopping here gives one clear message instead of a
    // failure for each text.
    ASSERT_GT(notice.width, 100.f) << "notice_bg.png not found";
    const engine::Size question = PictureInside("popup_small_bg.png", 30.f);
    const engine::Size button = PictureInside("popup_bt_bg.png", 14.f);
    // Boxes come from pictures, from a GameViewLoadLayer constant or as plain numbers. The plain
    // numbers and the font sizes do not follow a changed layout by themselves and must be kept in
    // step by hand. The leave question gets half of its plate's height.
    const std::vector<Widget> widgets = {
        {"first-play notice", {"message_layer_tips_15"}, 35.f, notice},
        {"tide notice", {"toll_component_tide"}, 40.f, notice},
        {"leave question",
         {"message_layer_tips_8"},
         30.f,
         {question.width, question.height * 0.5f}},
        {"leave buttons", {"message_layer_btn_label_3", "message_layer_btn_label_4"}, 32.f, button},
        {"locked cannon overlay", {"this_unlock"}, 24.f, {320.f, 60.f}},
        {"start-screen captions",
         {"login_logo_text", "login_daily_btn", "login_lucky_spin_btn", "login_shop_btn"},
         25.f,
         {230.f, 0.f}},
        {"loading text", {"ld_fight_ing"}, 30.f, {GameViewLoadLayer::kLoadingTextWidth, 0.f}},
        {"level-up title", {"levelup_popup_title"}, 40.f, {600.f, 0.f}},
        {"rating popup title", {"review_popup_title"}, 42.f, {600.f, 0.f}},
        {"rating popup text", {"review_popup_text", "review_popup_done"}, 32.f, {520.f, 140.f}},
        {"rating popup and settings buttons",
         {"review_popup_rate", "review_popup_later", "opt_review", "exit_login_claim",
          "exit_task_go"},
         32.f,
         {196.f, 62.f}},
        {"leave question's gift due soon", {"exit_login_min"}, 28.f, {717.f, 70.f}},
        {"local notification notice", {"push_timetable_gift"}, 28.f, {670.f, 54.f}},
    };
    for (const char* language : {"en", "th", "vi", "in"}) {
        // Reset before each load, so that a text left from the previous language cannot stand in
        // for one the next lacks.
        TextConf::reset();
        TextConf::load(language);
        for (const Widget& w : widgets) {
            for (const std::string& key : w.keys) {
                SCOPED_TRACE(std::string(language) + " " + w.name + " " + key);
                const char* text = TextConf::GetText(key.c_str());
                // Ends the whole test, because the label below is built from this pointer.
                ASSERT_NE(text, nullptr);
                engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, w.fontSize);
                fitLabel(label, w.box);
                EXPECT_TRUE(Inside(shownSize(label), w.box))
                    << "\"" << text << "\" " << shownSize(label).width << " x "
                    << shownSize(label).height;
                // Shrinking far enough makes any text fit, so the scale has a floor as well: at
                // 0.5 a 32-point text is shown at 16.
                EXPECT_GE(label->getScale(), kReadable) << "\"" << text << "\"";
            }
        }
        // Every loading tip of the language in the bottom row, left of the loading text.
        const std::vector<std::string> tips = LoadTips::read(LoadTips::fileForLanguage(language));
        // With an empty list the loop below would check nothing and still pass.
        EXPECT_FALSE(tips.empty());
        // Centred at 568 - 70, ending before the widest loading text may start.
        const float centre = 568.f - 70.f;
        // The loading text is centred at 1136 - 170 = 966, so its left edge at full width W is 966
        // - W / 2.
        const float right = 1136.f - 170.f - GameViewLoadLayer::kLoadingTextWidth * 0.5f;
        // A centred box reaches equally far both ways, so the nearer limit sets its width. To the
        // left there are 498 units, to the right 966 - W / 2 - 498 = 468 - W / 2, which is the
        // smaller for any width W; the margin then comes off each side.
        const engine::Size tipBox{
            2.f * (std::min(centre, right - centre) - GameViewLoadLayer::kTipMargin),
            GameViewLoadLayer::kTipHeight};
        for (const std::string& tip : tips) {
            SCOPED_TRACE(std::string(language) + " loading tip \"" + tip + "\"");
            engine::LabelTTF* label = engine::LabelTTF::create(tip, kFont, 26.f);
            fitLabel(label, tipBox);
            EXPECT_TRUE(Inside(shownSize(label), tipBox));
            // The same floor as for the widgets: a tip of size 26 may go down to 13.
            EXPECT_GE(label->getScale(), kReadable);
        }
    }
}

}  // namespace
}  // namespace fishtest
