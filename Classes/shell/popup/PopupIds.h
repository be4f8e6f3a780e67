// Numbers of the popups (enPopupUIID) and the interface told of their
// button presses.
#pragma once

enum enPopupUIID {
    POPUP_LEVELUP = 1,
    POPUP_LOCK_CANNON = 2,
    POPUP_TASK = 3,
    POPUP_HELP = 4,
    POPUP_OPTION = 5,
    POPUP_SKILL = 6,
    POPUP_FISH_MULITY = 7,
    POPUP_SPECIAL = 8,
    POPUP_ABOUT = 9,
    POPUP_CUSTOM = 10,
    POPUP_SHOP = 11,
    POPUP_PAY_TYPE = 12,
    POPUP_CARD_PAY = 13,
    POPUP_CARD_PAY_TIPS = 14,
    POPUP_PATCH_ORDER = 15,
    POPUP_PAY_RECORD = 16,
    POPUP_SHARE = 17,
    POPUP_FREE_RULE = 18,
    POPUP_POPOSAL = 19,
    POPUP_NEWS = 20,
    POPUP_FREE_GOLD_QUICK = 22,
    POPUP_QUICK_PAY = 23,
    POPUP_LIST_REPLY = 25,
    POPUP_IOS_REVIEW = 28,
    POPUP_SNAIL_PAY_HINT = 29,
    POPUP_PAY_SUCCESS = 30,
    POPUP_PAY_FAILT = 31,
    POPUP_DELAY_ACCOUNT = 32,
    POPUP_GAME_COMPARE = 34,
    POPUP_COMPARE_CONFIRM = 35,
    POPUP_QUICK_LOCK_CANNON = 37,
    POPUP_NEWS_LIST = 39,
    POPUP_VIP_DETAIL = 46,
    POPUP_LOW_RECEIVE = 48,
    POPUP_LOW_TIP = 49,
    POPUP_VIP_TIP = 51,
    POPUP_LOADING_ALERT = 52,
    POPUP_NONE = 55,
};

// Told of every button press of a popup (the level's UI layer implements it).
class ClickCallback {
public:
    virtual ~ClickCallback() = default;
    virtual void clickcallback(int popup, int button) = 0;
};

// Tags and z-orders the screens share for messages and overlays.
namespace PopupTags {
constexpr int kDimLayer = 34695;     // the one dimming layer of a scene
constexpr int kBackButton = 559513;  // a popup's back (close) button
constexpr int kBlocking = 52;        // the busy overlay on the running scene
constexpr int kMessage = 53;         // a message popup on the running scene
constexpr int kMessageZ = 1024;
constexpr int kPopupZ = 100;
constexpr int kAlertZ = 60000;
}  // namespace PopupTags
