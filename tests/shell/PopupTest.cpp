// Popup bases: dimming, chaining, touches, shared sheets, alerts, messages
// and tip geometry.
#include "Classes/screenbase/GameScene.h"
#include "Classes/shell/popup/AlertMessageLayer.h"
#include "Classes/shell/popup/LoadingAlertLayer.h"
#include "Classes/shell/popup/MessageLayer.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/shell/popup/ToolTips.h"
#include "Classes/shell/screens/LoadLayer.h"
#include "ShellFixture.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/ui/Button.h"

namespace fishtest {
namespace {

// A popup of a given number with an 807 x 402 frame; it may share a sheet.
class TestPopup : public PopupLayer {
public:
    // The number is set before init() runs, and it must match the one the popup is registered
    // under, since findPopup() searches by it.
    explicit TestPopup(int number, const char* sheet = nullptr) : m_sheet(sheet) {
        m_ePopupID = number;
    }
    // The base has to be set up before the frame and the button are added to it. A sheet added
    // through addFrame() is counted in PopupSheets, which is what the shared-sheet test looks at.
    bool init() override {
        if (!PopupLayer::init()) return false;
        createFrame(engine::Size{807.f, 402.f});
        addBackButton();
        if (m_sheet != nullptr) addFrame(m_sheet, false);
        return true;
    }

private:
    // Only the pointer is kept, so the text must outlive the popup; the tests pass string
    // literals. Null means the popup uses no extra sheet.
    const char* m_sheet;
};

// Makes a number openable through createByID(). The factory runs later, so it holds the number and
// the sheet pointer by value; the popup it returns belongs to the scene.
void registerTestPopup(int number, const char* sheet = nullptr) {
    PopupLayer::registerPopup(number, [number, sheet](engine::Scene* scene) -> PopupLayer* {
        auto* p = new TestPopup(number, sheet);
        p->init();
        p->autorelease();
        scene->addChild(p);
        return p;
    });
}

// Counts direct children of any popup class; each match adds 1 to the sum.
int countPopups(engine::Node* scene) {
    int n = 0;
    for (engine::Node* c : scene->getChildren()) n += dynamic_cast<PopupLayer*>(c) != nullptr;
    return n;
}

// Each test starts with a running game scene, popups registered under 3, 6 and 7, and sound
// switched on. Popups, alerts and overlays attach themselves to this scene, so the tests judge
// them by looking through its children. Opening and closing are animated, which is why most checks
// come after a step of a few tenths of a second.
class PopupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // One test counts the opening sound and would find none with the settings off.
        for (bool& on : builtinCommonSettings().m_bSetUp) on = true;  // sounds on
        m_scene = GameScene::create();
        engine::Director::getInstance().runWithScene(m_scene);
        step(1.f / 60.f);
        for (int n : {3, 6, 7}) registerTestPopup(n);
    }
    // Counts all matches, because a lookup by tag would return one layer and hide a second.
    int dimLayers() const {
        int n = 0;
        for (engine::Node* c : m_scene->getChildren()) n += c->getTag() == PopupTags::kDimLayer;
        return n;
    }
    GameScene* m_scene = nullptr;
};

// A number with no registered factory gives null, whether it has a name or not. The opening sound
// is counted after all three calls and must have played once, so the two failed ones were silent.
TEST_F(PopupTest, NumbersWithoutAClassCreateNothing) {
    EXPECT_EQ(PopupLayer::createByID(POPUP_SHOP, m_scene), nullptr);
    EXPECT_EQ(PopupLayer::createByID(99, m_scene), nullptr);
    PopupLayer* p = PopupLayer::createByID(3, m_scene);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PopupLayer::findPopup(3, m_scene), p);
    EXPECT_EQ(PopupLayer::findPopup(6, m_scene), nullptr);
    EXPECT_EQ(p->getLocalZOrder(), PopupTags::kPopupZ);
    EXPECT_EQ(m_audio->countEffectPlays("music/13.ogg"), 1);
}

// The dimming layer belongs to the popup that found none and made one, so only the first reports
// itself as dimmed. The second relies on it and must not take it away when it closes. It goes with
// its owner.
TEST_F(PopupTest, OneDimmingLayerForTwoPopupsAndClosingTheSecondKeepsIt) {
    PopupLayer* first = PopupLayer::createByID(3, m_scene);
    PopupLayer* second = PopupLayer::createByID(6, m_scene);
    step(0.3);
    EXPECT_EQ(dimLayers(), 1);
    EXPECT_TRUE(first->isDimmed());
    EXPECT_FALSE(second->isDimmed());
    // The dimming sits under the popups.
    engine::Node* dim = m_scene->getChildByTag(PopupTags::kDimLayer);
    // The opening time has passed by now, so the fade must have reached its final value of 150 out
    // of 255.
    EXPECT_EQ(dim->getOpacity(), 150);
    second->close();
    step(0.3);
    EXPECT_EQ(PopupLayer::findPopup(6, m_scene), nullptr);
    EXPECT_EQ(dimLayers(), 1);
    first->close();
    step(0.3);
    EXPECT_EQ(dimLayers(), 0);
    EXPECT_EQ(countPopups(m_scene), 0);
}

TEST_F(PopupTest, NextPopupOpensOnRemovalAndItsBackButtonReopensThePrevious) {
    PopupLayer* first = PopupLayer::createByID(3, m_scene);
    // Names popup 6 as the one to open when this one is gone, and 3 as the one that 6 should lead
    // back to. Nothing opens yet; that happens after the back button has removed this popup.
    first->setCreateID(6, 3);
    step(0.3);
    first->callbackBt(PopupTags::kBackButton);
    step(0.5);
    EXPECT_EQ(PopupLayer::findPopup(3, m_scene), nullptr);
    PopupLayer* next = PopupLayer::findPopup(6, m_scene);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getPrevID(), 3);
    // The old popup's dimming has gone and the new one has made its own, so there is still exactly
    // one.
    EXPECT_EQ(dimLayers(), 1);
    next->callbackBt(PopupTags::kBackButton);
    step(0.5);
    EXPECT_EQ(PopupLayer::findPopup(6, m_scene), nullptr);
    EXPECT_NE(PopupLayer::findPopup(3, m_scene), nullptr);
}

TEST_F(PopupTest, TouchesOutsideTheFrameCloseOnlyOnceOpen) {
    PopupLayer* p = PopupLayer::createByID(3, m_scene);
    // With the frame centred at (568, 320), it reaches from 164.5 to 971.5 across and from 119 to
    // 521 up. The point (20, 20) is therefore outside, and (568, 320) is its middle.
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    // During the opening animation neither inside nor outside closes it.
    touches.touchBegan(1, engine::Vec2{20.f, 20.f});
    touches.touchEnded(1, engine::Vec2{20.f, 20.f});
    // The early touch was released before the popup was open. It must be forgotten, not carried
    // out once the animation ends.
    step(0.4);
    EXPECT_TRUE(p->isOpen());
    EXPECT_NE(PopupLayer::findPopup(3, m_scene), nullptr);
    // Inside the 807 x 402 frame: stays.
    touches.touchBegan(1, engine::Vec2{568.f, 320.f});
    touches.touchEnded(1, engine::Vec2{568.f, 320.f});
    step(0.5);
    EXPECT_NE(PopupLayer::findPopup(3, m_scene), nullptr);
    // Outside: acts as the back button.
    touches.touchBegan(1, engine::Vec2{20.f, 20.f});
    touches.touchEnded(1, engine::Vec2{20.f, 20.f});
    step(0.5);
    EXPECT_EQ(PopupLayer::findPopup(3, m_scene), nullptr);
}

// Both popups use one sheet, so PopupSheets keeps one entry with a count of 2. Closing the first
// lowers the count, and closing the second removes the entry and unloads the frames. Unloading at
// the first close would take the pictures away from the popup still open.
TEST_F(PopupTest, SharedSheetStaysUntilTheLastUserLeaves) {
    const char* sheet = "game_mary_frame.plist";
    registerTestPopup(8, sheet);
    registerTestPopup(9, sheet);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    PopupLayer* a = PopupLayer::createByID(8, m_scene);
    PopupLayer* b = PopupLayer::createByID(9, m_scene);
    ASSERT_TRUE(frames.isSpriteFramesWithFileLoaded(sheet));
    ASSERT_EQ(PopupSheets::list().size(), 1u);
    EXPECT_EQ(PopupSheets::list()[0].iCount, 2);
    step(0.3);
    a->close();
    step(0.3);
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(sheet));
    b->close();
    step(0.3);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(sheet));
    EXPECT_TRUE(PopupSheets::list().empty());
}

// The message waits 1 second, then stays for 2.5, so it ends at 3.5. The steps look at 1.05, where
// it is visible, at 3.45, where it is still there, and at 3.65, where it is gone.
TEST_F(PopupTest, SimpleMessageGoesTwoAndAHalfSecondsAfterItAppears) {
    AlertMessageLayer* alert = AlertMessageLayer::createSimpleMsg("hello", 1.f);
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(alert->isVisible());
    step(1.05);
    EXPECT_TRUE(alert->isVisible());
    step(2.4);
    EXPECT_NE(m_scene->getChildByTag(engine::kInvalidTag), nullptr);
    bool present = false;
    for (engine::Node* c : m_scene->getChildren()) present |= c == alert;
    EXPECT_TRUE(present);
    step(0.2);
    // The alert may be freed by now, so the search goes by class and does not use the old pointer.
    present = false;
    for (engine::Node* c : m_scene->getChildren())
        present |= dynamic_cast<AlertMessageLayer*>(c) != nullptr;
    EXPECT_FALSE(present);
}

TEST_F(PopupTest, ConfirmAlertRunsItsActionAndTheDefaultClosesEveryAlert) {
    int confirmed = 0;
    AlertMessageLayer* a =
        AlertMessageLayer::createConfirm(m_scene, "sure?", [&confirmed] { ++confirmed; });
    // With no action given, pressing a button falls back to the default, which closes every alert
    // on the scene and not just its own.
    AlertMessageLayer::createConfirmAndCancel(m_scene, "really?", nullptr, true);
    EXPECT_EQ(a->getLocalZOrder(), PopupTags::kAlertZ);
    step(0.3);
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    // The button of the top-most alert: cancel at (668, 255) closes both.
    touches.touchBegan(1, engine::Vec2{668.f, 255.f});
    touches.touchEnded(1, engine::Vec2{668.f, 255.f});
    step(0.3);
    // The first alert was closed by the other one's button, so its own action must not have run.
    EXPECT_EQ(confirmed, 0);
    int alerts = 0;
    for (engine::Node* c : m_scene->getChildren())
        alerts += dynamic_cast<AlertMessageLayer*>(c) != nullptr;
    EXPECT_EQ(alerts, 0);
    // A lone confirm button sits in the middle at 568, while the cancel button of the pair was at
    // 668. The earlier alert is gone, so a new one is needed to press it.
    a = AlertMessageLayer::createConfirm(m_scene, "sure?", [&confirmed] { ++confirmed; });
    step(0.3);
    touches.touchBegan(1, engine::Vec2{568.f, 255.f});
    touches.touchEnded(1, engine::Vec2{568.f, 255.f});
    step(0.3);
    EXPECT_EQ(confirmed, 1);
}

// Both buttons are built even for a one-button message. The green one is hidden and also made deaf
// to touches, as hiding alone need not stop it from being pressed, and the yellow one moves to the
// middle.
TEST_F(PopupTest, OneButtonMessageHidesTheGreenButton) {
    int pressed = 0;
    MessageLayer* m = MessageLayer::createWithOneBtn("m", "OK", [&pressed] { ++pressed; });
    ASSERT_NE(m, nullptr);
    m->show();
    ASSERT_NE(m->getYellowButton(), nullptr);
    ASSERT_NE(m->getGreenButton(), nullptr);
    EXPECT_FALSE(m->getGreenButton()->isVisible());
    EXPECT_FALSE(m->getGreenButton()->isTouchEnabled());
    EXPECT_FLOAT_EQ(m->getYellowButton()->getPositionX(), 0.f);
    EXPECT_EQ(m_scene->getChildByTag(PopupTags::kMessage), m);
    step(0.3);
    // A touch released on the yellow button, now at the screen centre's x.
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    // The middle of the button is converted from its own coordinates, so the touch still hits if
    // the layout moves.
    const engine::Vec2 at = m->getYellowButton()->convertToWorldSpace(
        engine::Vec2{m->getYellowButton()->getContentSize().width / 2.f,
                     m->getYellowButton()->getContentSize().height / 2.f});
    touches.touchBegan(1, at);
    touches.touchEnded(1, at);
    EXPECT_EQ(pressed, 1);
    // No frame runs after the touch: the press itself must take the message off the scene.
    EXPECT_EQ(m_scene->getChildByTag(PopupTags::kMessage), nullptr);
}

// Showing an overlay again removes the one before, so repeated calls cannot pile up layers that a
// single removal would leave behind. The two kinds of overlay are counted separately.
TEST_F(PopupTest, BusyOverlaysReplaceEachOther) {
    LoadingAlertLayer::showOnRunningScene();
    LoadingAlertLayer::showOnRunningScene();
    int overlays = 0;
    for (engine::Node* c : m_scene->getChildren()) overlays += c->getTag() == PopupTags::kBlocking;
    EXPECT_EQ(overlays, 1);
    LoadLayer::create(m_scene);
    LoadLayer* second = LoadLayer::create(m_scene);
    int loads = 0;
    for (engine::Node* c : m_scene->getChildren()) loads += dynamic_cast<LoadLayer*>(c) != nullptr;
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(second->getLocalZOrder(), LoadLayer::kZOrder);
    LoadLayer::removeLoadLayer(m_scene);
    loads = 0;
    for (engine::Node* c : m_scene->getChildren()) loads += dynamic_cast<LoadLayer*>(c) != nullptr;
    EXPECT_EQ(loads, 0);
}

TEST_F(PopupTest, TipGeometryFollowsTheQuarterOfItsAnchor) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("toll_view_ui.plist");
    // The screen is split at (568, 320): 0 is upper right, 1 lower right, 2 lower left and 3 upper
    // left. A point exactly on a dividing line counts as lower or left, so (600, 320) gives 1 and
    // (568, 100) gives 2.
    EXPECT_EQ(ToolTips::checkArea(engine::Vec2{600.f, 400.f}), 0);
    EXPECT_EQ(ToolTips::checkArea(engine::Vec2{600.f, 320.f}), 1);
    EXPECT_EQ(ToolTips::checkArea(engine::Vec2{568.f, 100.f}), 2);
    EXPECT_EQ(ToolTips::checkArea(engine::Vec2{100.f, 600.f}), 3);

    engine::Layer* owner = engine::Layer::create();
    m_scene->addChild(owner);
    ToolTips* low = ToolTips::create(owner);
    // The anchor is moved 10 units away from the middle on both axes. In the lower right (600,
    // 100) becomes (610, 90); in the upper left (100, 600) becomes (90, 610).
    low->tip(engine::Vec2{600.f, 100.f}, "short", false, false);
    EXPECT_EQ(low->getAnchor(), (engine::Vec2{610.f, 90.f}));
    // The line runs up and to the left; the frame lies left of its end.
    EXPECT_LT(low->getLine()->getPositionX(), 610.f);
    EXPECT_GT(low->getLine()->getPositionY(), 90.f);
    EXPECT_LT(low->getLineEnd().x, 610.f);
    EXPECT_GT(low->getLineEnd().y, 90.f);
    EXPECT_LT(low->getFrame()->getPositionX(), low->getLineEnd().x);
    EXPECT_TRUE(low->getLine()->isFlippedY());
    EXPECT_FALSE(low->getLine()->isFlippedX());

    ToolTips* high = ToolTips::create(owner);
    high->tip(engine::Vec2{100.f, 600.f}, "short", false, false);
    EXPECT_EQ(high->getAnchor(), (engine::Vec2{90.f, 610.f}));
    // The line runs down and to the right.
    EXPECT_GT(high->getLine()->getPositionX(), 90.f);
    EXPECT_LT(high->getLine()->getPositionY(), 610.f);
    EXPECT_GT(high->getLineEnd().x, 90.f);
    EXPECT_LT(high->getLineEnd().y, 610.f);
    EXPECT_GT(high->getFrame()->getPositionX(), high->getLineEnd().x);
    EXPECT_TRUE(high->CheckSameString("short"));

    // A tip by the bottom edge (the double-reward tip stands 25 units above
    // it) keeps its whole frame on the screen, above the line's end; one
    // higher up still hangs below the end.
    for (const float y : {25.f, 40.f, 100.f}) {
        ToolTips* t = ToolTips::create(owner);
        t->tip(engine::Vec2{568.f, GameViewLayer::bottom() + y}, "two lines of text for a tip",
               false, false);
        // Positions are those of the middle, so half the height is taken off to get the lower
        // edge.
        const float half = t->getFrame()->getContentSize().height / 2.f;
        const float frameBottom = t->getFrame()->getPositionY() - half;
        EXPECT_GE(frameBottom, GameViewLayer::bottom()) << "y " << y;
        const float labelBottom =
            t->getLabel()->getPositionY() - t->getLabel()->getContentSize().height / 2.f;
        EXPECT_GE(labelBottom, GameViewLayer::bottom()) << "y " << y;
        // Of the three heights only 100 leaves enough room below, so the usual place under the
        // line's end is checked for that one alone.
        if (y >= 100.f) {
            EXPECT_LT(t->getFrame()->getPositionY(), t->getLineEnd().y);
        }
    }

    // With auto-hide the tip fades after 3 s and leaves 0.5 s later.
    ToolTips* hiding = ToolTips::create(owner);
    hiding->tip(engine::Vec2{300.f, 300.f}, "bye", true, false);
    // At 3.3 seconds the tip is fading but still attached; at 3.7 it is past 3 + 0.5 and must be
    // gone.
    step(3.3);
    EXPECT_EQ(hiding->getParent(), owner);
    step(0.4);
    bool present = false;
    // Only the addresses are compared, since the tip may already have been freed.
    for (engine::Node* c : owner->getChildren()) present |= c == hiding;
    EXPECT_FALSE(present);
}

}  // namespace
}  // namespace fishtest
