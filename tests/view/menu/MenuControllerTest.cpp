// The menu column: unfold and fold, the busy and open flags, presses.
#include <cmath>
#include <memory>
#include <vector>

#include "Classes/view/menu/MenuController.h"
#include "MenuFixture.h"
#include "engine/core/Layer.h"

namespace menutest {
namespace {

// Drives a MenuController on a layer of its own and watches the button nodes it adds and removes
// there. The one call showMenu both unfolds and folds the column, and while a move runs further
// calls are ignored, so the tests step the clock between presses. The open flag changes as soon as
// a move starts, the busy flag when it ends. Presses are collected in m_pressed through the
// handler that SetUp installs.
class MenuControllerTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        m_ui = engine::Layer::create();
        m_scene->addChild(m_ui, 6);
        m_menu.setUILayer(m_ui, kBase);
        m_menu.setButtonHandler([this](int tag) { m_pressed.push_back(tag); });
    }
    // Looks the buttons up by the tags in the controller's own table; other children of the layer
    // do not count.
    int buttonsOnLayer() const {
        int n = 0;
        for (const auto& b : MenuController::buttons()) n += m_ui->getChildByTag(b.tag) != nullptr;
        return n;
    }

    const engine::Vec2 kBase{1060.f, 45.f};
    engine::Layer* m_ui = nullptr;
    MenuController m_menu;
    std::vector<int> m_pressed;
};

TEST_F(MenuControllerTest, OpensOnceWhileBusyAndClosesOnTheNextPress) {
    m_menu.showMenu();
    EXPECT_TRUE(m_menu.isOpen());
    EXPECT_TRUE(m_menu.isBusy());
    // The buttons are on the layer at once, stacked at the base height, and rise from there.
    ASSERT_EQ(buttonsOnLayer(), 4);
    for (const auto& b : MenuController::buttons()) {
        engine::Node* node = m_ui->getChildByTag(b.tag);
        EXPECT_EQ(node->getLocalZOrder(), MenuController::kZOrder);
        EXPECT_FLOAT_EQ(node->getPositionY(), kBase.y) << b.picture;
    }
    // A second press within 0.35 s is ignored.
    step(0.2);
    // Had this press counted, it would have started the fold and cleared the open flag.
    m_menu.showMenu();
    EXPECT_TRUE(m_menu.isOpen());
    EXPECT_EQ(buttonsOnLayer(), 4);
    // Now 0.4 s have passed since the first press, more than the slowest button's 0.35 s.
    step(0.2);
    EXPECT_FALSE(m_menu.isBusy());
    for (const auto& b : MenuController::buttons()) {
        engine::Node* node = m_ui->getChildByTag(b.tag);
        EXPECT_NEAR(node->getPositionX(), kBase.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), kBase.y + b.rise, 1e-3) << b.picture;
    }

    // The third press folds the column: busy until every button is gone.
    m_menu.showMenu();
    EXPECT_FALSE(m_menu.isOpen());
    EXPECT_TRUE(m_menu.isBusy());
    m_menu.showMenu();  // ignored while folding
    EXPECT_FALSE(m_menu.isOpen());
    step(0.25);
    EXPECT_FALSE(m_menu.isBusy());
    EXPECT_EQ(buttonsOnLayer(), 0);
    EXPECT_TRUE(m_menu.shownButtons().empty());
}

TEST_F(MenuControllerTest, ButtonsRiseByTheirOwnTimes) {
    const std::vector<MenuController::Button> want = {
        {MenuController::kTagReturn, "bt_menu_return.png", 370.f, 0.35f},
        {MenuController::kTagShare, "bt_screen.png", 280.f, 0.3f},
        {MenuController::kTagFishTable, "bt_menu_help.png", 190.f, 0.25f},
        {MenuController::kTagSetup, "bt_menu_setup.png", 100.f, 0.2f},
    };
    ASSERT_EQ(MenuController::buttons().size(), want.size());
    m_menu.showMenu();
    // Each has arrived once its own time is over, not before.
    for (const auto& b : want) {
        engine::Node* node = m_ui->getChildByTag(b.tag);
        ASSERT_NE(node, nullptr) << b.picture;
        EXPECT_LT(node->getPositionY(), kBase.y + b.rise - 1.f) << b.picture;
    }
    // Just past the 0.2 s of the setup button, which must stand at its full 100. The return button
    // has had 0.21 of its 0.35 s and must still be more than 1 short of 370.
    step(0.21);
    EXPECT_NEAR(m_ui->getChildByTag(MenuController::kTagSetup)->getPositionY(), kBase.y + 100.f,
                1e-3);
    EXPECT_GT(std::abs(m_ui->getChildByTag(MenuController::kTagReturn)->getPositionY() -
                       (kBase.y + 370.f)),
              1.f);
}

TEST_F(MenuControllerTest, PressesReachTheHandlerAndOutsideTouchesFoldOnlyWhenIdle) {
    EXPECT_FALSE(m_menu.closeMenu());  // nothing open
    m_menu.showMenu();
    EXPECT_FALSE(m_menu.closeMenu());  // still unfolding
    step(0.4);
    for (const auto& b : MenuController::buttons()) {
        engine::Node* menu = m_ui->getChildByTag(b.tag);
        // The node with the tag is a menu; the part that takes the touch is its first child, so
        // there must be one.
        ASSERT_FALSE(menu->getChildren().empty());
        tap(centreOf(menu->getChildren().front()));
    }
    // The buttons were tapped in table order, and the handler got their tags in that order.
    EXPECT_EQ(m_pressed, (std::vector<int>{24, 304, 303, 302}));
    // A true result also shows that the presses did not fold the column, as closeMenu returns
    // false when nothing is open.
    EXPECT_TRUE(m_menu.closeMenu());
    EXPECT_FALSE(m_menu.isOpen());
    step(0.25);
    EXPECT_EQ(buttonsOnLayer(), 0);
}

TEST_F(MenuControllerTest, ALayerThatGoesFirstLeavesNothingBehind) {
    // Held by pointer so that it can be destroyed in the middle of a move while the layer lives
    // on.
    auto menu = std::make_unique<MenuController>();
    menu->setUILayer(m_ui, kBase);
    menu->showMenu();
    step(0.1);
    menu.reset();  // the controller went mid-unfold: its buttons go with it
    // Runs well past the 0.35 s of the unfold, so an action left behind would still fire here,
    // after its controller is gone.
    step(0.5);
    EXPECT_EQ(buttonsOnLayer(), 0);
}

}  // namespace
}  // namespace menutest
