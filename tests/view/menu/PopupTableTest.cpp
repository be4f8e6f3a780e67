// The popup table: every number builds its class or is refused clearly.
#include <map>
#include <string>

#include "Classes/bonus/compare/view/CompareConfirm.h"
#include "Classes/bonus/compare/view/GameCompareView.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/shell/popup/AlertMessageLayer.h"
#include "Classes/shell/popup/LoadingAlertLayer.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/popup/PopupLayer.h"
#include "Classes/shop/screen/QuickPayPopup.h"
#include "Classes/shop/screen/ShopLayer.h"
#include "Classes/view/menu/FishMulityPopup.h"
#include "Classes/view/menu/IOSReviewPopup.h"
#include "Classes/view/menu/OptionLayer.h"
#include "Classes/view/menu/SharePopupLayer.h"
#include "Classes/view/progress/LockCannonPopup.h"
#include "Classes/view/progress/QuickLockCannon.h"
#include "Classes/view/score/LevelUpPopup.h"
#include "MenuFixture.h"

namespace menutest {
namespace {

// Calls createByID for a range of numbers and checks what appears in the scene, against a table of
// the outcomes expected. There are three: a popup is returned and can be found again by its
// number; a scene layer is added under its number as tag while the call returns null; an unknown
// number adds nothing and is logged. The later tests cover layers that keep one instance, the
// scene used when none is given, and looking popups up from a layer.
enum class Kind { None, Popup, SceneLayer };

// What each number builds; any number not listed builds nothing. One line
// per number, in number order.
const std::map<int, Kind>& table() {
    static const std::map<int, Kind> known = {
        {POPUP_LEVELUP, Kind::Popup},           {POPUP_LOCK_CANNON, Kind::Popup},
        {POPUP_OPTION, Kind::SceneLayer},       {POPUP_FISH_MULITY, Kind::Popup},
        {POPUP_SHOP, Kind::SceneLayer},         {POPUP_SHARE, Kind::Popup},
        {POPUP_QUICK_PAY, Kind::Popup},         {POPUP_IOS_REVIEW, Kind::Popup},
        {POPUP_GAME_COMPARE, Kind::Popup},      {POPUP_COMPARE_CONFIRM, Kind::Popup},
        {POPUP_QUICK_LOCK_CANNON, Kind::Popup}, {POPUP_LOADING_ALERT, Kind::SceneLayer},
    };
    return known;
}

// Tells whether the node is of the class that belongs to the number. A null node fails for the
// numbers listed here. A new number passes with whatever class it builds until it gets a case of
// its own.
bool isClass(int number, engine::Node* node) {
    switch (number) {
        case POPUP_LEVELUP:
            return dynamic_cast<LevelUpPopup*>(node) != nullptr;
        case POPUP_OPTION:
            return dynamic_cast<OptionLayer*>(node) != nullptr;
        case POPUP_FISH_MULITY:
            return dynamic_cast<FishMulityPopup*>(node) != nullptr;
        case POPUP_SHOP:
            return dynamic_cast<ShopLayer*>(node) != nullptr;
        case POPUP_SHARE:
            return dynamic_cast<SharePopupLayer*>(node) != nullptr;
        case POPUP_QUICK_PAY:
            return dynamic_cast<QuickPayPopup*>(node) != nullptr;
        case POPUP_IOS_REVIEW:
            return dynamic_cast<IOSReviewPopup*>(node) != nullptr;
        case POPUP_LOCK_CANNON:
            return dynamic_cast<LockCannonPopup*>(node) != nullptr;
        case POPUP_QUICK_LOCK_CANNON:
            return dynamic_cast<QuickLockCannon*>(node) != nullptr;
        case POPUP_LOADING_ALERT:
            return dynamic_cast<LoadingAlertLayer*>(node) != nullptr;
        case POPUP_GAME_COMPARE:
            return dynamic_cast<GameCompareView*>(node) != nullptr;
        case POPUP_COMPARE_CONFIRM:
            return dynamic_cast<CompareConfirm*>(node) != nullptr;
        default:
            return true;  // a number added by its own part: its tests check the class
    }
}

using PopupTableTest = MenuTest;

TEST_F(PopupTableTest, EveryNumberBuildsItsClassOrIsRefused) {
    // Goes beyond the listed numbers so that the gaps between them are tried too. A popup with a
    // number above 60 would not be reached.
    for (int number = 0; number <= 60; ++number) {
        auto it = table().find(number);
        const Kind kind = it != table().end() ? it->second : Kind::None;
        // A fresh scene for each number, so the checks for a parent, a tag or no children see the
        // work of this one call.
        engine::Scene* scene = engine::Scene::create();
        // Captures this round alone. The text for number 1 is also the start of the text for
        // number 10, so a log kept across rounds could match the wrong refusal.
        engine::ScopedLogCapture log;
        PopupLayer* popup = PopupLayer::createByID(number, scene);
        const std::string refusal = "createByID: no popup " + std::to_string(number);
        switch (kind) {
            case Kind::Popup:
                // Stops the test here on null, because the next lines use the pointer.
                ASSERT_NE(popup, nullptr) << number;
                EXPECT_EQ(popup->getPopupID(), number);
                EXPECT_EQ(popup->getParent(), scene);
                EXPECT_TRUE(isClass(number, popup)) << number;
                EXPECT_EQ(PopupLayer::findPopup(number, scene), popup);
                break;
            case Kind::SceneLayer: {
                // Null is not a failure for these numbers: the layer is not a PopupLayer and can
                // be reached through its tag.
                EXPECT_EQ(popup, nullptr) << number;
                engine::Node* layer = scene->getChildByTag(number);
                ASSERT_NE(layer, nullptr) << number;
                EXPECT_TRUE(isClass(number, layer)) << number;
                break;
            }
            case Kind::None:
                EXPECT_EQ(popup, nullptr) << number;
                EXPECT_TRUE(scene->getChildren().empty()) << number;
                EXPECT_TRUE(log.contains(refusal)) << number;
                break;
        }
        // hasPopup answers true for scene layers as well, although createByID returns null for
        // them.
        EXPECT_EQ(PopupLayer::hasPopup(number), kind != Kind::None) << number;
    }
}

TEST_F(PopupTableTest, SceneLayersKeepOneAtATime) {
    // The busy overlay replaces an older one; the settings stay the first.
    PopupLayer::createByID(POPUP_LOADING_ALERT, m_scene);
    // The call returns null for this kind, so the overlay has to be fetched by its tag.
    engine::Node* first = m_scene->getChildByTag(POPUP_LOADING_ALERT);
    PopupLayer::createByID(POPUP_LOADING_ALERT, m_scene);
    engine::Node* second = m_scene->getChildByTag(POPUP_LOADING_ALERT);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->getLocalZOrder(), PopupTags::kMessageZ);
    PopupLayer::createByID(POPUP_OPTION, m_scene);
    engine::Node* options = m_scene->getChildByTag(POPUP_OPTION);
    PopupLayer::createByID(POPUP_OPTION, m_scene);
    // The second call must leave the same node in place, so what the player sees in the open
    // settings is not rebuilt.
    EXPECT_EQ(m_scene->getChildByTag(POPUP_OPTION), options);
    // getChildByTag gives one node even if two share a tag, so the children are counted to rule
    // out a leftover.
    int overlays = 0, settings = 0;
    for (engine::Node* child : m_scene->getChildren()) {
        overlays += child->getTag() == POPUP_LOADING_ALERT;
        settings += child->getTag() == POPUP_OPTION;
    }
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(settings, 1);
}

TEST_F(PopupTableTest, WithoutAScenePopupsGoToTheRunningOne) {
    // With a null scene the popup goes to the scene the fixture started, so this needs a running
    // scene.
    PopupLayer* popup = PopupLayer::createByID(POPUP_FISH_MULITY, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), m_scene);
}

TEST_F(PopupTableTest, LayersFindPopupsByNumberAndShowSimpleMessages) {
    GameViewLayer* layer = engine::createWithInit<GameViewLayer>();
    m_scene->addChild(layer);
    EXPECT_EQ(layer->getPopup(POPUP_FISH_MULITY), nullptr);
    // A plain layer carries the number kNoPopup. Asking for that number must therefore give null
    // and not the layer itself, as checked further down.
    EXPECT_EQ(layer->getPopupNumber(), GameViewLayer::kNoPopup);
    PopupLayer* table = PopupLayer::createByID(POPUP_FISH_MULITY, m_scene);
    EXPECT_EQ(layer->getPopup(POPUP_FISH_MULITY), table);
    EXPECT_EQ(layer->getPopup(POPUP_SHARE), nullptr);
    EXPECT_EQ(layer->getPopup(GameViewLayer::kNoPopup), nullptr);  // plain layers are not popups

    // Takes no scene, yet the message must turn up in the running one. It is counted by class,
    // before and after the wait.
    GameViewLayer::alertMessage("unlock_lv_not_enough");
    int alerts = 0;
    for (engine::Node* child : m_scene->getChildren())
        alerts += dynamic_cast<AlertMessageLayer*>(child) != nullptr;
    EXPECT_EQ(alerts, 1);
    step(3.0);  // a simple message goes by itself
    alerts = 0;
    for (engine::Node* child : m_scene->getChildren())
        alerts += dynamic_cast<AlertMessageLayer*>(child) != nullptr;
    EXPECT_EQ(alerts, 0);
}

}  // namespace
}  // namespace menutest
