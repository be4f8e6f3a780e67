/*
 * Drives the touch dispatcher by hand and checks which layers and menus hear about a touch, in
 * what order, and who hides it from whom. Probe layers append "name:phase" strings to one log
 * owned by the fixture, so comparing a single vector proves both the receivers and their order.
 * Handlers count only while they are in the running scene, so the fixture starts a scene first and
 * the tests add their layers to it before touching. Menu tests count presses in a callback and use
 * an empty log to show that the menu kept the touch to itself.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace {

using namespace engine;

// A layer that logs its touch calls and claims when told to.
class ProbeLayer : public Layer {
public:
    // Enabling touch here does not register the layer yet; that happens when it enters the running
    // scene. The log is only borrowed, and is set before touch is enabled because the handlers use
    // it unchecked.
    static ProbeLayer* create(const std::string& name, std::vector<std::string>* log, int priority,
                              bool swallows, bool claims = true) {
        auto* l = createWithInit<ProbeLayer>();
        l->m_name = name;
        l->m_log = log;
        l->m_claims = claims;
        l->setTouchPriority(priority);
        l->setSwallowsTouches(swallows);
        l->setTouchEnabled(true);
        return l;
    }
    // Logs before answering, so a layer that declines still leaves a "began" entry and a test can
    // tell "asked and refused" from "not asked".
    bool onTouchBegan(Touch*) override {
        m_log->push_back(m_name + ":began");
        return m_claims;
    }
    void onTouchMoved(Touch*) override { m_log->push_back(m_name + ":moved"); }
    void onTouchEnded(Touch*) override { m_log->push_back(m_name + ":ended"); }
    void onTouchCancelled(Touch*) override { m_log->push_back(m_name + ":cancelled"); }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
    bool m_claims = true;
};

class TouchTest : public coretest::CoreTest {
protected:
    // The base set-up has to come first. With the scene already running, a layer enters, and so
    // registers, as soon as a test adds it.
    void SetUp() override {
        CoreTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }
    // Both calls use touch id 1, which ties the end to the claim made at the start. The default
    // point is arbitrary, since probes claim without looking at the position; menu tests must pass
    // a point on or off the item.
    void tap(float x = 100.f, float y = 300.f) {
        TouchDispatcher& d = director().getTouchDispatcher();
        d.touchBegan(1, Vec2{x, y});
        d.touchEnded(1, Vec2{x, y});
    }
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(TouchTest, LowerPriorityFirstAndASwallowingClaimerHidesTheTouch) {
    // A popup at −256 (swallowing) over the gun layer at −128: the gun does
    // not fire while the popup is open.
    scene->addChild(ProbeLayer::create("gun", &log, -128, false));
    auto* popup = ProbeLayer::create("popup", &log, -256, true);
    scene->addChild(popup);
    tap();
    // No "gun:began" here means the gun was not even asked, rather than asked and refused.
    EXPECT_EQ(log, (std::vector<std::string>{"popup:began", "popup:ended"}));

    log.clear();
    popup->removeFromParent();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"gun:began", "gun:ended"}));
}

TEST_F(TouchTest, NonSwallowingLayersOfEqualPriorityBothGetEveryTouch) {
    // Gun and UI layer at −128, added in that order: the UI (drawn later, on
    // top) is asked first; both claim and both get the end.
    scene->addChild(ProbeLayer::create("gun", &log, -128, false), 6);
    scene->addChild(ProbeLayer::create("ui", &log, -128, false), 6);
    tap();
    // The touch goes phase by phase: every claimer is asked before any of them gets the end, and
    // the ends follow the order of asking.
    EXPECT_EQ(log, (std::vector<std::string>{"ui:began", "gun:began", "ui:ended", "gun:ended"}));
}

TEST_F(TouchTest, OnlyClaimersGetMovesAndEnds) {
    // "a" is asked first, as -10 is below -5, but declines; its single "began" entry is all it may
    // ever log for this touch.
    scene->addChild(ProbeLayer::create("a", &log, -10, false, false));
    scene->addChild(ProbeLayer::create("b", &log, -5, false, true));
    TouchDispatcher& d = director().getTouchDispatcher();
    d.touchBegan(3, Vec2{1.f, 1.f});
    d.touchMoved(3, Vec2{2.f, 2.f});
    d.touchCancelled(3, Vec2{2.f, 2.f});
    d.touchMoved(3, Vec2{3.f, 3.f});  // over: nobody
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "b:moved", "b:cancelled"}));
}

TEST_F(TouchTest, HiddenOrRemovedHandlersNeitherGetNorSwallow) {
    scene->addChild(ProbeLayer::create("gun", &log, -128, false));
    auto* popup = ProbeLayer::create("popup", &log, -256, true);
    scene->addChild(popup);
    // The popup is still enabled and in the scene, and at -256 would be asked before the gun and
    // swallow the touch; being hidden alone must take it out.
    popup->setVisible(false);  // a minimised popup
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"gun:began", "gun:ended"}));

    log.clear();
    // Made visible again so that the disabled state is tested on its own.
    popup->setVisible(true);
    popup->setTouchEnabled(false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"gun:began", "gun:ended"}));
}

TEST_F(TouchTest, MenuInsideASwallowingLayerOfTheSamePriorityComesFirst) {
    // An alert swallows every touch at −1280; its buttons share −1280 and
    // must still work: they are drawn on top of the alert.
    auto* alert = ProbeLayer::create("alert", &log, -1280, true);
    scene->addChild(alert);
    auto* normal = Node::create();
    normal->setContentSize(Size{100.f, 40.f});
    int pressed = 0;
    auto* button = MenuItemSprite::create(normal, nullptr, [&](Ref* sender) {
        ++pressed;
        EXPECT_EQ(static_cast<Node*>(sender)->getTag(), 3);
    });
    button->setTag(3);
    // An item is centred on its position, so this 100 x 40 picture covers 518..618 by 300..340:
    // the first tap hits it, the one at (10, 10) misses.
    button->setPosition(Vec2{568.f, 320.f});
    Menu* menu = Menu::create({button});
    // Equal to the alert's priority, so that drawing order alone decides who is asked first.
    menu->setTouchPriority(-1280);
    alert->addChild(menu);

    tap(568.f, 320.f);  // on the button: the menu claims and swallows
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(log.empty());
    tap(10.f, 10.f);  // elsewhere: the alert swallows it
    EXPECT_EQ(log, (std::vector<std::string>{"alert:began", "alert:ended"}));
}

TEST_F(TouchTest, MenuActsOnReleaseOnlyOnTheItemAndSkipsDisabledItems) {
    scene->addChild(ProbeLayer::create("gun", &log, -128, false));
    auto* img = Node::create();
    img->setContentSize(Size{50.f, 50.f});
    int pressed = 0;
    auto* item = MenuItemSprite::create(img, nullptr, [&](Ref*) { ++pressed; });
    item->setPosition(Vec2{100.f, 100.f});  // covers 75..125
    scene->addChild(Menu::create({item}));
    TouchDispatcher& d = director().getTouchDispatcher();

    d.touchBegan(1, Vec2{100.f, 100.f});
    EXPECT_TRUE(item->isSelected());
    // Pressing only selects the item; the callback waits for the release.
    EXPECT_EQ(pressed, 0);
    d.touchMoved(1, Vec2{300.f, 300.f});  // slides off: released without acting
    EXPECT_FALSE(item->isSelected());
    d.touchEnded(1, Vec2{300.f, 300.f});
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(log.empty());  // the menu claimed and swallowed it

    // Off the centre but still inside 75..125 on both axes.
    tap(110.f, 90.f);
    EXPECT_EQ(pressed, 1);

    // With its only item disabled the menu does not claim, so the touch falls through to the gun
    // and the count stays at 1.
    item->setEnabled(false);
    tap(110.f, 90.f);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"gun:began", "gun:ended"}));
}

TEST_F(TouchTest, MenuItemImagesFollowTheState) {
    auto* normal = Node::create();
    auto* selected = Node::create();
    auto* disabled = Node::create();
    normal->setContentSize(Size{20.f, 10.f});
    auto* item = MenuItemSprite::create(normal, selected, disabled);
    // The item takes its size from the normal picture; of the pictures checked below, the one for
    // the current state is shown and the normal one is hidden.
    EXPECT_EQ(item->getContentSize(), (Size{20.f, 10.f}));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    item->selected();
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
}

TEST_F(TouchTest, ButtonThatClosesItsPopupDuringTheTouchIsSafe) {
    auto* popup = ProbeLayer::create("popup", &log, -256, true);
    scene->addChild(popup);
    auto* img = Node::create();
    img->setContentSize(Size{50.f, 50.f});
    // The callback removes the popup, and with it the menu that is still handling the end of this
    // very touch, so menu and dispatcher must get through losing their own handler.
    auto* close =
        MenuItemSprite::create(img, nullptr, [popup](Ref*) { popup->removeFromParent(); });
    close->setPosition(Vec2{100.f, 100.f});
    Menu* menu = Menu::create({close});
    menu->setTouchPriority(-256);
    popup->addChild(menu);
    tap(100.f, 100.f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(100.f, 100.f);  // nothing left to receive it
    // Empty after both taps: the menu swallowed the first one before the popup was asked, and the
    // second found no handler.
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, LayerTouchFollowsEnterAndExit) {
    auto* layer = ProbeLayer::create("l", &log, 0, false);
    EXPECT_FALSE(director().getTouchDispatcher().isRegistered(layer));
    scene->addChild(layer);
    EXPECT_TRUE(director().getTouchDispatcher().isRegistered(layer));
    // Removal drops the parent's hold, so this reference keeps the layer alive for the last check.
    RefPtr<Layer> keep(layer);
    layer->removeFromParent();
    EXPECT_FALSE(director().getTouchDispatcher().isRegistered(layer));
}

TEST_F(TouchTest, WindowPixelsMapToDesignUnitsWithTheStretchPolicy) {
    View& view = director().getView();
    view.setDesignResolutionSize(1136.f, 640.f, ResolutionPolicy::ExactFit);
    view.setFrameSize(1920.f, 1080.f);
    // Window pixels count down from the top, design units up from the bottom, so y 0 becomes 640;
    // x is stretched as 960 / 1920 * 1136 = 568.
    const Vec2 p = view.convertFrameToDesign(Vec2{960.f, 0.f});  // top centre
    EXPECT_NEAR(p.x, 568.f, 1e-3f);
    EXPECT_NEAR(p.y, 640.f, 1e-3f);
    EXPECT_EQ(director().getVisibleRect(), (Rect{0.f, 0.f, 1136.f, 640.f}));
    scene->addChild(ProbeLayer::create("l", &log, 0, false));
    // Unlike tap(), this goes through the director with window pixels; the window's centre becomes
    // (568, 320).
    director().handleTouchBegan(1, 960.f, 540.f);
    director().handleTouchEnded(1, 960.f, 540.f);
    EXPECT_EQ(log, (std::vector<std::string>{"l:began", "l:ended"}));
}

TEST_F(TouchTest, AHandlerRemovedDuringTheStartOfATouchIsNotAsked) {
    // Disables the victim in the middle of the asking round and then declines, so the touch would
    // travel on to the victim if the dispatcher worked from a stale list.
    struct Remover : Layer {
        Layer* victim = nullptr;
        bool onTouchBegan(Touch*) override {
            victim->setTouchEnabled(false);
            return false;
        }
    };
    auto* remover = createWithInit<Remover>();
    auto* victim = ProbeLayer::create("victim", &log, -1, false);
    remover->victim = victim;
    // Must be below the victim's -1, so that the remover is asked first.
    remover->setTouchPriority(-10);
    remover->setTouchEnabled(true);
    scene->addChild(remover);
    scene->addChild(victim);
    tap();
    EXPECT_TRUE(log.empty());
}

}  // namespace
