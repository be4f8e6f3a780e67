/*
 * Builds small widget trees from pictures registered in code and checks how they animate, clone
 * and change looks. The fixture registers both pictures before each test body runs, and the tests
 * then create images and buttons by those names. The action test adds its widgets to the running
 * scene and advances frames by hand, while the clone and button tests leave theirs outside the
 * scene and read the state straight back.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace engine::ui;

namespace {

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Later checks depend on the 60 by 40 size: a cloned button must report it as its content
        // size, and a button title must sit at half of it, (30, 20).
        res.picture("bt.png", 60, 40, 0xFF0000FF);
        res.picture("icon.png", 10, 10, 0x00FF00FF);
    }
    uitest::Resources res;
    uitest::RunningScene running;
};

TEST_F(WidgetTest, WidgetsRunActionsAndHoldOrdinaryNodes) {
    // The busy overlay's spinner turns 360 degrees a second forever.
    ImageView* spinner = ImageView::create("icon.png");
    spinner->setName("ld__img");
    running.scene->addChild(spinner);
    spinner->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    // 15 frames of 1/60 s make 0.25 s, and 0.25 * 360 gives the 90 degrees expected below; the
    // tolerance absorbs rounding in the summed steps.
    running.frames(15, 1.f / 60.f);
    EXPECT_NEAR(spinner->getRotation(), 90.f, 0.5f);

    // A caption added by code rides on the button and fades with it.
    Button* b = Button::create("bt.png");
    LabelTTF* caption = LabelTTF::create("OK", "BAUHAUSB.ttf", 35);
    caption->setPosition(30, 25);
    b->addChild(caption);
    running.scene->addChild(b);
    b->runAction(FadeTo::create(0.1f, 0));
    // 10 frames last about 0.167 s, longer than the 0.1 s fade, so the opacity has settled at
    // exactly 0.
    running.frames(10, 1.f / 60.f);
    EXPECT_EQ(b->getOpacity(), 0);
    // The fade ran on the button alone, so a zero here has to come down from the parent.
    EXPECT_EQ(caption->getDisplayedOpacity(), 0);
}

TEST_F(WidgetTest, CloneCopiesTheWidgetTreeButNotCodeAdditions) {
    Panel* item = Panel::create(Size{120, 180});
    item->setName("item");
    item->setTag(7);
    item->setPosition(5, 6);
    item->setVisible(false);
    Button* buy = Button::create("bt.png", "", "icon.png");
    buy->setName("buy");
    buy->setBright(false);
    buy->setScale(0.7f);
    buy->setTouchEndedCallback([](Widget*) { FAIL() << "callbacks are not copied"; });
    item->addChild(buy, 3);
    item->addChild(LabelTTF::create("code", "BAUHAUSB.ttf", 20));
    Text* price = Text::create("1.99 USD", "BAUHAUSB.ttf", 22);
    price->setName("sku_price");
    price->setTextColor(Color3B{13, 50, 0});
    item->addChild(price);

    // The copy has no parent to hold it, so this RefPtr keeps it for the rest of the test.
    RefPtr<Widget> copy = item->clone();
    ASSERT_TRUE(copy);
    EXPECT_STREQ(copy->getKind(), "panel");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getPosition(), (Vec2{5, 6}));
    EXPECT_EQ(copy->getContentSize(), (Size{120, 180}));
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getChildrenCount(), 2u);  // the plain label stays behind

    auto* buyCopy = dynamic_cast<Button*>(copy->findWidget("buy"));
    ASSERT_NE(buyCopy, nullptr);
    EXPECT_NE(buyCopy, buy);
    EXPECT_EQ(buyCopy->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(buyCopy->getScale(), 0.7f);
    EXPECT_FALSE(buyCopy->isBright());
    EXPECT_EQ(buyCopy->getShownPicture(), "icon.png");
    // The size still follows bt.png although the 10 by 10 icon.png is the picture on show.
    EXPECT_EQ(buyCopy->getContentSize(), (Size{60, 40}));
    auto* priceCopy = dynamic_cast<Text*>(copy->findWidget("sku_price"));
    ASSERT_NE(priceCopy, nullptr);
    EXPECT_EQ(priceCopy->getText(), "1.99 USD");
    EXPECT_EQ(priceCopy->getTextColor(), (Color3B{13, 50, 0}));

    // Changing the copy leaves the original alone.
    priceCopy->setText("2.99 USD");
    EXPECT_EQ(price->getText(), "1.99 USD");
}

TEST_F(WidgetTest, ButtonLooksFollowPressAndBrightness) {
    Button* only = Button::create("bt.png");
    EXPECT_EQ(only->getShownPicture(), "bt.png");
    only->setBright(false);  // no disabled picture: the normal one, greyed
    EXPECT_EQ(only->getShownPicture(), "bt.png");
    EXPECT_EQ(only->getColor(), Color3B::WHITE);  // the widget's own colour is untouched
    Button* full = Button::create("bt.png", "icon.png", "icon.png");
    full->touchBegan(Touch(0, {0, 0}));
    EXPECT_EQ(full->getShownPicture(), "icon.png");
    full->touchCancelled(Touch(0, {0, 0}));
    EXPECT_EQ(full->getShownPicture(), "bt.png");
    EXPECT_FALSE(full->loadTexturePressed("missing.png"));
    full->setTitleText("Spin");
    EXPECT_EQ(full->getTitleText(), "Spin");
    ASSERT_NE(full->getTitleLabel(), nullptr);
    EXPECT_EQ(full->getTitleLabel()->getPosition(), (Vec2{30, 20}));
}

}  // namespace
