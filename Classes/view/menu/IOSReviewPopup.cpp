/*
 * Builds the rating popup on PopupLayer's frame and turns its two buttons into actions by tag.
 * Taps arrive in callbackBt(), whose rate branch goes through rate(): a flag per popup lets the
 * work run once, and closing comes last. The count of ratings belongs to the whole run, not to one
 * popup, so MenuAutoplay can compare it before and after a tap.
 */
#include "Classes/view/menu/IOSReviewPopup.h"

#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/TextConf.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/platform/JniSink.h"
#include "Classes/screenbase/TextFit.h"
#include "Classes/shell/screens/ShellSettings.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/platform/Log.h"

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";
int g_iRatings = 0;

// A missing text falls back to its key, so a label shows the key on screen instead of being given
// null.
const char* text(const char* key) {
    const char* t = TextConf::GetText(key);
    return t != nullptr ? t : key;
}
}  // namespace

IOSReviewPopup* IOSReviewPopup::create(engine::Scene* scene) {
    IOSReviewPopup* popup = engine::createWithInit<IOSReviewPopup>();
    if (popup != nullptr && scene != nullptr) scene->addChild(popup);
    return popup;
}

IOSReviewPopup* IOSReviewPopup::openByNumber(engine::Scene* scene) {
    // The cast gives null both when nothing was built and when the popup is of another class, so
    // one check covers both.
    auto* popup = dynamic_cast<IOSReviewPopup*>(PopupLayer::createByID(POPUP_IOS_REVIEW, scene));
    if (popup == nullptr) return nullptr;
    // A sink that is already set is kept; the shared one fills in only when there is none.
    if (popup->getSocketSink() == nullptr) popup->setSocketSink(SocketSink::g_pSocketSink);
    return popup;
}

int IOSReviewPopup::ratingsThisRun() {
    return g_iRatings;
}

IOSReviewPopup::IOSReviewPopup() {
    m_ePopupID = kPopupNumber;
}

bool IOSReviewPopup::init() {
    if (!PopupLayer::init()) return false;
    createFrame(engine::Size{kWidth, kHeight});
    addBackButton();
    engine::LabelTTF* title = engine::LabelTTF::create(text("review_popup_title"), kFont, 42.f);
    title->setPosition(kCenterX, kCenterY + m_size.height / 2.f + 22.f);
    fitLabel(title, engine::Size{kWidth, 0.f});
    addChild(title, 2);
    // Chosen once while building: the words do not change while the popup is open, even after a
    // rating.
    const char* body = LocalDataUtil::getIOSReview() ? "review_popup_done" : "review_popup_text";
    engine::LabelTTF* words =
        engine::LabelTTF::create(text(body), kFont, 32.f, engine::Size{kWidth - 80.f, 0.f});
    words->setPosition(kCenterX, kCenterY + 45.f);
    fitLabel(words, engine::Size{kWidth - 80.f, kHeight / 2.f - 10.f});
    addChild(words, 2);
    m_pRate = captionButton("btn_green.png", "review_popup_rate", kCenterX + 125.f, kTagRate);
    m_pLater = captionButton("btn_grey.png", "review_popup_later", kCenterX - 125.f, kTagLater);
    return true;
}

engine::MenuItem* IOSReviewPopup::captionButton(const char* picture, const char* key, float x,
                                                int tag) {
    engine::MenuItem* item = CreateButton(picture, engine::Vec2{x, kCenterY - 75.f}, tag);
    engine::LabelTTF* caption = engine::LabelTTF::create(text(key), kFont, 32.f);
    // The caption becomes a child of the button, so half the button's size is its centre. The
    // margins leave a 200 by 70 button a text box of 176 by 56.
    const engine::Size size = item->getContentSize();
    caption->setPosition(size.width / 2.f, size.height / 2.f);
    fitLabel(caption, engine::Size{size.width - 24.f, size.height - 14.f});
    item->addChild(caption, 5);
    return item;
}

void IOSReviewPopup::callbackBt(int tag) {
    PopupLayer::callbackBt(tag);
    if (tag == kTagRate) {
        rate();
    } else if (tag == kTagLater) {
        actionMin(true);
    }
}

void IOSReviewPopup::rate() {
    if (m_bRated) return;  // one rating per opening, however fast the taps
    m_bRated = true;
    const std::string& address = ShellSettings::get().reviewUrl;
    if (address.empty()) {
        engine::log("review: no store address set (FISH_REVIEW_URL), the store page stays shut");
    } else {
        JniSink::openWebPage(address);
    }
    // Counted even when no page opened or no sink is set.
    ++g_iRatings;
    if (m_pSocketSink != nullptr) m_pSocketSink->SendReview();
    actionMin(true);
}
