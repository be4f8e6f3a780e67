/*
 * Checks how touches travel from the dispatcher through a TouchGroup to the widget under the
 * finger, and which of them still reach handlers of lower priority. The tests build a small widget
 * tree in a running scene, send touches in scene coordinates and compare what the buttons
 * recorded. Two records are kept apart: the raw touch events of each button and the presses that
 * completed. Layers that claim every touch stand in for whatever lies below a group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixtures.h"
#include "engine/core/Layer.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A layer that claims every touch and records what it saw.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create(int priority, bool swallows) {
        auto* l = createWithInit<RecordingLayer>();
        l->setTouchPriority(priority);
        l->setSwallowsTouches(swallows);
        l->setTouchEnabled(true);
        return l;
    }
    // Returning true claims the touch, which is what brings the later moved and ended calls here.
    bool onTouchBegan(Touch*) override {
        events.push_back("began");
        return true;
    }
    void onTouchMoved(Touch*) override { events.push_back("moved"); }
    void onTouchEnded(Touch*) override { events.push_back("ended"); }
    std::vector<std::string> events;
};

class TouchGroupTest : public ::testing::Test {
protected:
    void SetUp() override { res.picture("bt.png", 100, 50, 0xFF0000FF); }

    // A button centred at (x, y) that records its events.
    Button* addButton(Widget* parent, const std::string& name, float x, float y) {
        Button* b = Button::create("bt.png");
        b->setName(name);
        b->setPosition(x, y);
        // The name is captured by value because the listener outlives this call. The event type
        // indexes kNames directly, so the strings must stay in the order of the TouchEventType
        // values.
        b->addTouchEventListener([this, name](Widget*, TouchEventType t) {
            static const char* kNames[] = {"began", "moved", "ended", "canceled"};
            events.push_back(name + ":" + kNames[static_cast<int>(t)]);
        });
        b->setTouchEndedCallback([this, name](Widget*) { pressed.push_back(name); });
        parent->addChild(b);
        return b;
    }

    // Declared before the scene so that the folder and empty caches exist when the scene starts.
    // Destruction runs in reverse: the director is reset first, then the caches are emptied and
    // the paths restored.
    uitest::Resources res;
    uitest::RunningScene running;
    std::vector<std::string> events;
    std::vector<std::string> pressed;
};

TEST_F(TouchGroupTest, ButtonReactsWhenReleasedOnItOnly) {
    TouchGroup* group = TouchGroup::create(-384);
    Panel* root = Panel::create(Size{1136, 640});
    group->addWidget(root);
    running.scene->addChild(group);
    Button* b = addButton(root, "close_btn", 200, 100);

    running.tap(200, 100);
    EXPECT_EQ(pressed, (std::vector<std::string>{"close_btn"}));
    EXPECT_EQ(events, (std::vector<std::string>{"close_btn:began", "close_btn:ended"}));

    // Pressed, dragged off, released elsewhere: canceled, no callback.
    events.clear();
    pressed.clear();
    running.touches().touchBegan(0, {200, 100});
    EXPECT_TRUE(b->isHighlighted());
    // The button spans 150 to 250 by 75 to 125, so this point is well off it, and the highlight
    // must go while the finger is still down.
    running.touches().touchMoved(0, {400, 400});
    EXPECT_FALSE(b->isHighlighted());
    running.touches().touchEnded(0, {400, 400});
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(events.back(), "close_btn:canceled");

    // Dimmed still reacts (bright is a look); untouchable and hidden do not.
    pressed.clear();
    b->setBright(false);
    running.tap(200, 100);
    EXPECT_EQ(pressed.size(), 1u);
    // None of the next three taps may add a press: the button is first untouchable, then hidden,
    // then visible under a hidden root. The count therefore stays at the one press made while
    // dimmed.
    b->setTouchEnabled(false);
    running.tap(200, 100);
    b->setTouchEnabled(true);
    b->setVisible(false);
    running.tap(200, 100);
    root->setVisible(false);
    b->setVisible(true);
    running.tap(200, 100);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(TouchGroupTest, TopMostWidgetGetsTheTouchThroughPlainNodes) {
    TouchGroup* group = TouchGroup::create(-1408);
    // The layout sits on a plain node at the centre, as messages do.
    Node* centre = Node::create();
    centre->setPosition(568, 320);
    group->addChild(centre);
    Panel* root = Panel::create();
    centre->addChild(root);
    running.scene->addChild(group);
    Button* under = addButton(root, "y_btn", -130, -130);
    Button* over = addButton(root, "g_btn", -100, -130);
    (void)under;
    // The buttons are 100 wide and centred at x 438 and 468, so they cover 388 to 488 and 418 to
    // 518. The probe at 453 lies in both, the one at 393 only in the first. With equal z order the
    // later sibling wins.
    EXPECT_EQ(group->widgetAt({568 - 115, 320 - 130}), over);  // both overlap here
    EXPECT_EQ(group->widgetAt({568 - 175, 320 - 130}), under);
    // A lower z order puts the button beneath its sibling although it was added later. Lookup by
    // name does not depend on the order.
    over->setLocalZOrder(-1);
    EXPECT_EQ(group->widgetAt({568 - 115, 320 - 130}), under);
    EXPECT_EQ(group->findWidget("g_btn"), over);

    running.tap(568 - 175, 320 - 130);
    EXPECT_EQ(pressed, (std::vector<std::string>{"y_btn"}));
}

TEST_F(TouchGroupTest, SwallowModesDecideWhatLowerHandlersSee) {
    // The root panel fills the whole scene, yet with Hits a touch beside the button still goes
    // below: a plain panel does not count as a hit.
    struct Case {
        TouchSwallow mode;
        bool onButtonReachesBelow;
        bool elsewhereReachesBelow;
    } cases[] = {
        {TouchSwallow::Hits, false, true},
        {TouchSwallow::All, false, false},
        {TouchSwallow::None, true, true},
    };
    for (const Case& c : cases) {
        // A fresh scene for each mode keeps the layers of the previous case out. Creating it
        // resets the director shared with the fixture's own scene, so this test works through the
        // local one only.
        uitest::RunningScene scene;
        RecordingLayer* gun = RecordingLayer::create(-128, false);
        scene.scene->addChild(gun);
        TouchGroup* group = TouchGroup::create(-256, c.mode);
        Panel* root = Panel::create(Size{1136, 640});
        group->addWidget(root);
        scene.scene->addChild(group);
        addButton(root, "b", 300, 300);

        pressed.clear();
        scene.tap(300, 300);
        // The mode governs what others see; the button itself reacts in all three cases.
        EXPECT_EQ(pressed.size(), 1u);
        EXPECT_EQ(!gun->events.empty(), c.onButtonReachesBelow) << static_cast<int>(c.mode);
        gun->events.clear();
        scene.tap(900, 600);
        EXPECT_EQ(!gun->events.empty(), c.elsewhereReachesBelow) << static_cast<int>(c.mode);
        // A hidden group neither takes nor swallows.
        group->setVisible(false);
        gun->events.clear();
        scene.tap(300, 300);
        EXPECT_FALSE(gun->events.empty());
    }
}

TEST_F(TouchGroupTest, PriorityOrdersGroupsAndRemovalInCallbackIsSafe) {
    // The lower number is served first, so -1408 comes before -128.
    TouchGroup* low = TouchGroup::create(-128);
    TouchGroup* high = TouchGroup::create(-1408);
    Panel* lowRoot = Panel::create(Size{1136, 640});
    Panel* highRoot = Panel::create(Size{1136, 640});
    low->addWidget(lowRoot);
    high->addWidget(highRoot);
    // The better priority wins even when added first (drawn below).
    running.scene->addChild(high);
    running.scene->addChild(low);
    addButton(lowRoot, "low", 500, 500);
    Button* top = addButton(highRoot, "high", 500, 500);
    // The close button of a message removes the whole message.
    top->setTouchEndedCallback([&](Widget*) {
        // This callback replaces the one set by addButton, so it has to record the press itself.
        // It then removes the group while that group's touch is still being handled.
        pressed.push_back("high");
        high->removeFromParent();
    });
    running.tap(500, 500);
    // The button below lies at the same spot but gets nothing from this tap, even though the group
    // above is removed during it. Only the second tap reaches it.
    EXPECT_EQ(pressed, (std::vector<std::string>{"high"}));
    running.frame();
    running.tap(500, 500);
    EXPECT_EQ(pressed, (std::vector<std::string>{"high", "low"}));
}

TEST_F(TouchGroupTest, DragInScrollPanelScrollsAndCancelsTheItemPress) {
    TouchGroup* group = TouchGroup::create(-256);
    ScrollPanel* scroll = ScrollPanel::create(Size{400, 200});
    scroll->setPosition(100, 100);
    scroll->setDirection(ScrollDirection::Horizontal);
    group->addWidget(scroll);
    running.scene->addChild(group);
    for (int i = 0; i < 6; ++i) {
        Panel* item = Panel::create(Size{100, 200});
        scroll->addItem(item);
        addButton(item, "item" + std::to_string(i), 50, 100);
    }
    // Items are placed side by side, so six of width 100 make 600. With a window of 400, the
    // offset rests between -200 and 0.
    EXPECT_EQ(scroll->getInnerContainerSize(), (Size{600, 200}));
    // A tap presses the item under it.
    running.tap(150, 200);
    EXPECT_EQ(pressed, (std::vector<std::string>{"item0"}));

    // A drag to the left scrolls and the press is canceled.
    pressed.clear();
    events.clear();
    running.drag({450, 200}, {250, 200}, 10);
    EXPECT_TRUE(pressed.empty());
    // The window starts at x 100, so item3 covers 400 to 500 and the drag begins on its centre at
    // 450.
    EXPECT_EQ(events.front(), "item3:began");
    EXPECT_EQ(events.back(), "item3:canceled");
    EXPECT_LT(scroll->getContentOffset().x, -150.f);
    // Inertia and the bounce bring it to rest inside [-200, 0].
    running.frames(120);
    // The 120 frames are two seconds of scene time, enough for the motion to end.
    EXPECT_GE(scroll->getContentOffset().x, -200.f);
    EXPECT_LE(scroll->getContentOffset().x, 0.f);
    EXPECT_FALSE(scroll->isDragging());

    // Items clipped out of the window take no touch.
    scroll->setContentOffset({0, 0});
    // At offset 0 item4 covers 500 to 600 while the window ends at 500. The point is the centre of
    // its button, so only the clipping keeps it from being found.
    EXPECT_EQ(group->widgetAt({550, 200}), nullptr);  // item4 lies beyond the window edge
    EXPECT_NE(group->widgetAt({450, 200}), nullptr);
}

}  // namespace
