/*
 * Runs the start screen: it loads the layout, binds buttons by name to numeric tags, and sends
 * each tap through onButton() to a hook, the level or a share. Totals are pulled from the server
 * in refreshLabels(), mostly when "change_user_info" is posted. Share rewards go from the
 * platform's answer through a short timer to handleShareAnswer(), which pays, stores the day's
 * flags and then redraws. Observers and the server link are set up in onEnter() and undone in
 * onExit(), so those two must stay matched. Popups are attached to the scene, not to this layer.
 */
#include "Classes/shell/screens/LogonLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Classes/common/SoundUtil.h"
#include "Classes/platform/JniSink.h"
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/screenbase/GameLayer.h"
#include "Classes/screenbase/TextFit.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/popup/MessageLayer.h"
#include "Classes/shell/popup/PopupIds.h"
#include "Classes/shell/screens/DailyRecords.h"
#include "Classes/shell/screens/LoginReward.h"
#include "Classes/shell/screens/ScreenFlow.h"
#include "Classes/shell/screens/ShellHooks.h"
#include "Classes/shell/screens/ShellSettings.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchGroup.h"

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";
constexpr int kButtonSound = 12;
constexpr int kPearlRainSound = 100;
constexpr int kStartMusic = 7;

struct NamedTag {
    const char* name;
    int tag;
};
// The tags are the case labels of onButton(), so a change here needs the same change there.
constexpr NamedTag kButtons[] = {
    {"lucky_spin_btn", 1}, {"daily_btn", 2},       {"shop_btn", 3},      {"start_btn", 5},
    {"coin_add_btn", 6},   {"diamond_add_btn", 7}, {"diamond_panel", 8}, {"coin_panel", 9},
    {"fb_btn", 10},        {"wapp_btn", 12},
};

engine::Scene* runningScene() {
    // During a change of scene the incoming one is preferred, so a popup is not attached to a
    // scene about to go.
    engine::Director& d = engine::Director::getInstance();
    return d.getNextScene() != nullptr ? d.getNextScene() : d.getRunningScene();
}

FishSpace::FishesManageServer* server() {
    // Null while there is no server; callers test for that on each use.
    return FishSpace::FishesManageServer::share(false);
}

constexpr float kCaptionMargin = 8.f;   // from the screen's edges
constexpr float kCaptionWidth = 230.f;  // the widest caption column

// A caption `below` units under a widget's centre, beside it (not inside,
// so the widget's own scale does not shrink it); named "<widget>_caption".
void captionBelow(engine::ui::Widget* widget, const std::string& text, float below, float size) {
    if (widget == nullptr || widget->getParent() == nullptr) return;
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
    // The anchor offset moves the position to the middle of the widget. With anchor 0, width 100
    // and scale 1 it adds 50; with anchor 0.5 it adds nothing.
    const engine::Vec2 centre =
        widget->getPosition() +
        engine::Vec2{(0.5f - widget->getAnchorPoint().x) * widget->getContentSize().width *
                         widget->getScaleX(),
                     (0.5f - widget->getAnchorPoint().y) * widget->getContentSize().height *
                         widget->getScaleY()};
    label->setPosition(centre.x, centre.y - below);
    // captionOf() finds the label again by this name, so the suffix must be the same in both
    // places.
    label->setName(widget->getName() + "_caption");
    // A caption of any language stays on screen and clear of its neighbours:
    // it shrinks to its column, centred under the widget.
    const float x = widget->getParent()->convertToWorldSpace(centre).x;
    // Half the room is set by the nearer screen edge. At x = 100 it is min(92, 1028) = 92, so the
    // caption gets 184 units; at x = 568 the room is 1120 and the 230 limit applies.
    const float half = std::min(x - kCaptionMargin, 1136.f - kCaptionMargin - x);
    fitLabel(label, engine::Size{std::min(2.f * half, kCaptionWidth), 0.f});
    widget->getParent()->addChild(label, widget->getLocalZOrder() + 1);
}

engine::Node* captionOf(engine::ui::Widget* widget) {
    // The caption is a sibling of the widget, hence the search in the parent. The result is null
    // when no caption was made.
    if (widget == nullptr || widget->getParent() == nullptr) return nullptr;
    return widget->getParent()->getChildByName(widget->getName() + "_caption");
}
}  // namespace

LogonLayer* LogonLayer::create() {
    return engine::createWithInit<LogonLayer>();
}

bool LogonLayer::init() {
    if (!engine::Layer::init()) return false;
    setName("LogonLayer");
    // The start screen borrows the red dot, panels and the share icon from
    // these sheets; the level empties the caches when it ends, so load again.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("toll_view_ui.plist");
    frames.addSpriteFramesWithFile("share_popup_frame.plist");

    m_pGroup = engine::ui::TouchGroup::create(-128);
    addChild(m_pGroup);
    engine::ui::Widget* root = engine::ui::LayoutReader::load("LoginLayer.json");
    if (root != nullptr) m_pGroup->addWidget(root);

    for (const NamedTag& b : kButtons) {
        engine::ui::Widget* w = findWidget(b.name);
        // A button absent from the layout is skipped, so the screen still works with the others.
        if (w == nullptr) continue;
        w->setTag(b.tag);
        const int tag = b.tag;
        w->setTouchEndedCallback([this, tag](engine::ui::Widget*) { onButton(tag); });
    }
    captionBelow(findWidget("logo"), shellText("login_logo_text"), 118.f, 25.f);
    captionBelow(findWidget("daily_btn"), shellText("login_daily_btn"), 50.f, 25.f);
    captionBelow(findWidget("lucky_spin_btn"), shellText("login_lucky_spin_btn"), 50.f, 25.f);
    if (engine::ui::Widget* shop = findWidget("shop_btn")) {
        captionBelow(shop, shellText("login_shop_btn"), 50.f, 25.f);
        // The shop button is built and then switched off. Its caption has to be hidden separately
        // because it is not a child of the button. The coin and diamond buttons and panels still
        // lead to the shop.
        shop->setVisible(false);
        shop->setTouchEnabled(false);
        if (engine::Node* caption = captionOf(shop)) caption->setVisible(false);
    }
    for (const char* name : {"fb_btn", "wapp_btn"}) {
        // This text is a literal and does not follow kShareReward. refreshShareButtons() hides it
        // once the channel's reward has been taken.
        captionBelow(findWidget(name), "+300", 50.f, 23.f);
    }
    if (engine::ui::Widget* light = findWidget("light")) {
        // A quarter turn a second, without end.
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 90.f)));
    }
    if (engine::ui::Widget* dot = findWidget("lucky_spin_btn")) {
        if (engine::ui::Widget* red = dot->findWidget("hongdian"))
            red->setVisible(GameGlobal::getInstance()->m_bAdReady);
    }
    // These calls look widgets and captions up by name, so they come after the layout is loaded
    // and the captions are made.
    buildDecoration();
    refreshLabels();
    refreshShareButtons();
    // One-shot, so the popup can appear only after the screen has been up for a moment.
    scheduleOnce([this](float dt) { checkDailyBonus(dt); }, 1.5f, "daily_bonus_check");
    return true;
}

engine::ui::Widget* LogonLayer::findWidget(const std::string& name) const {
    // Null before the group exists, and also when the layout has no such widget.
    return m_pGroup != nullptr ? m_pGroup->findWidget(name) : nullptr;
}

// Bubbles rising from the sea floor and two stars circling the start button.
void LogonLayer::buildDecoration() {
    static const char* const kBubbles[] = {"bubble_game_1.plist", "bubble_game_2.plist",
                                           "bubble_game_3.plist"};
    schedule(
        [this](float) {
            const int k = static_cast<int>(lrand48() % 3);
            // One of three effects is picked every 2.5 seconds and placed at an x from 80 to 1055.
            // Each removes itself when finished, so they do not pile up.
            if (auto* p = engine::ParticleSystem::create(kBubbles[k])) {
                p->setAutoRemoveOnFinish(true);
                p->setPosition(static_cast<float>(80 + lrand48() % 976), 40.f);
                addChild(p, 1);
            }
        },
        2.5f, "bubbles");
    engine::ui::Widget* start = findWidget("start_btn");
    // The bubbles are already scheduled here; only the stars need the start button.
    if (start == nullptr) return;
    // The stars turn on a circle that a flattened parent makes an ellipse.
    engine::Node* flat = engine::Node::create();
    flat->setPosition(start->getContentSize().width / 2.f, start->getContentSize().height / 2.f);
    // The squash sits on the outer node and the rotation on the inner one, so the ellipse lies
    // still while the stars travel round it. For a button 200 wide, the radius is 106 across and
    // about 44.5 up and down.
    flat->setScaleY(0.42f);
    start->addChild(flat, 6);
    engine::Node* orbit = engine::Node::create();
    flat->addChild(orbit);
    const float rx = start->getContentSize().width / 2.f + 6.f;
    for (int k = 0; k < 2; ++k) {
        engine::Sprite* star = engine::Sprite::createWithPicture("login_star.png");
        // The two stars start at opposite ends and stay half a turn apart.
        star->setPosition(k == 0 ? rx : -rx, 0.f);
        orbit->addChild(star);
    }
    orbit->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.f, 360.f)));
}

void LogonLayer::onEnter() {
    engine::Layer::onEnter();
    setKeypadEnabled(true);
    // The server is given this screen before the reward request goes out. onExit() hands the same
    // pair of arguments to destoryInterface().
    if (auto* s = server()) s->Init(nullptr, this);
    offerLoginReward();
    SoundUtil* sound = SoundUtil::sharedEngine();
    // Sounds left over from the previous screen are silenced before the start music begins.
    sound->stopAllEffects();
    sound->stopBackMusic();
    sound->playBackMusic(kStartMusic, true);
    engine::NotificationCenter& nc = engine::NotificationCenter::getInstance();
    nc.addObserver(this, "change_user_info", [this](engine::Ref*) { onChangeUserInfo(); });
    nc.addObserver(this, "pay_result", [this](engine::Ref*) {
        // The shop hook runs half a second after the notification, not inside it, and is looked up
        // only then.
        scheduleOnce(
            [](float) {
                if (ShellHooks::get().onPayResult)
                    ShellHooks::get().onPayResult();
                else
                    engine::log("pay_result: no shop in this program");
            },
            0.5f, "pay_result");
    });
    // A network time that arrives while the screen is shown.
    nc.addObserver(this, "web_time_arrived", [this](engine::Ref*) { offerLoginReward(); });
    nc.addObserver(this, "update_share_bonus_times",
                   [this](engine::Ref*) { refreshShareButtons(); });
    nc.addObserver(this, "ad_is_ready", [this](engine::Ref*) {
        scheduleOnce(
            [this](float) {
                // The widgets are looked up when the timer fires, and the flag is read then too,
                // so the dot shows the state at that moment.
                engine::ui::Widget* spin = findWidget("lucky_spin_btn");
                engine::ui::Widget* red = spin != nullptr ? spin->findWidget("hongdian") : nullptr;
                if (red != nullptr) red->setVisible(GameGlobal::getInstance()->m_bAdReady);
            },
            0.5f, "ad_is_ready");
    });
}

void LogonLayer::onExit() {
    if (auto* s = server()) s->destoryInterface(nullptr, this);
    // The observers capture this layer, so they are removed as it leaves.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    // A share still waiting for its answer also holds a pointer to this layer; its callback is
    // dropped by owner.
    JniSink::dropCallback(this);
    engine::Layer::onExit();
}

// Nothing is done with pushed data or score events, since the totals are read from the server when
// needed.
void LogonLayer::onDataEvent(unsigned short, const void*, unsigned short) {}
void LogonLayer::onScoreEvent(ChangeScore*) {}

void LogonLayer::sendData(unsigned short wSubCmdID) {
    sendData(wSubCmdID, nullptr, 0);
}

void LogonLayer::sendData(unsigned short wSubCmdID, const void* pData, unsigned short wDataSize) {
    // With no server the request is dropped without any notice to the caller.
    if (auto* s = server()) s->OnGameNetMessage(wSubCmdID, pData, wDataSize, 0);
}

void LogonLayer::refreshLabels() {
    // Both totals show 0 while there is no server.
    long long coins = 0, pearls = 0;
    if (auto* s = server()) {
        coins = s->getRealScore();
        pearls = s->getRealPearl();
    }
    // Enough for any 64-bit value, which takes at most 20 characters with its sign, plus the
    // terminator.
    char text[32];
    if (auto* label = dynamic_cast<engine::ui::Text*>(findWidget("coin_label"))) {
        std::snprintf(text, sizeof text, "%lld", coins);
        label->setText(text);
    }
    if (auto* label = dynamic_cast<engine::ui::Text*>(findWidget("diamond_label"))) {
        std::snprintf(text, sizeof text, "%lld", pearls);
        label->setText(text);
    }
}

void LogonLayer::refreshShareButtons() {
    const long long now = engine::clock().nowSeconds();
    DayRecord r = DailyRecords::loadShare();
    // A missing record or one from another day starts afresh with both flags at 1, meaning the
    // reward is still open. The local copy is changed as well, so the buttons below need no second
    // read.
    if (!r.exists || !DailyRecords::sameDay(r.lTime, now)) {
        DailyRecords::saveShare(now, 1, 1);
        r.exists = true;
        r.lTime = now;
        r.a = 1;
        r.b = 1;
    }
    const struct {
        // Field a belongs to fb_btn and b to wapp_btn. With a = 0 and b = 1, only the second
        // button keeps its dot and caption.
        const char* name;
        int flag;
    } channels[] = {{"fb_btn", r.a}, {"wapp_btn", r.b}};
    for (const auto& c : channels) {
        engine::ui::Widget* button = findWidget(c.name);
        if (button == nullptr) continue;
        if (engine::ui::Widget* red = button->findWidget("hongdian")) red->setVisible(c.flag == 1);
        if (engine::Node* caption = captionOf(button)) caption->setVisible(c.flag == 1);
    }
}

void LogonLayer::offerLoginReward() {
    LoginReward::Result paid;
    // The layer passes itself as the sink, so the request goes out through its own sendData().
    // False means there is nothing to show.
    if (!LoginReward::claim(*this, paid)) return;
    refreshLabels();
    // A notice over the top of the screen that goes by itself: it takes no
    // touch, so the screen's buttons and popups stay as they are.
    removeChildByTag(kLoginNoticeTag);
    engine::LayerColor* plate =
        engine::LayerColor::create(engine::Color4B{0, 40, 90, 200}, 640.f, 64.f);
    // 568 - 320 = 248 puts the left edge where a plate 640 wide is centred on a width of 1136.
    plate->setPosition(568.f - 320.f, 500.f);
    engine::LabelTTF* text =
        engine::LabelTTF::create(LoginReward::message(paid), "BAUHAUSB.ttf", 30);
    const float width = text->getContentSize().width;
    // A long message is shrunk to 610 units, leaving a margin on the plate: a width of 800 gives a
    // scale of 0.7625.
    if (width > 610.f) text->setScale(610.f / width);
    text->setColor(engine::Color3B{255, 215, 0});
    text->setPosition(320.f, 32.f);
    plate->addChild(text);
    addChild(plate, 900, kLoginNoticeTag);
    // Removal comes last in the sequence, after the fade, and takes the text away with the plate.
    plate->runAction(
        engine::Sequence::create({engine::DelayTime::create(kLoginNoticeSeconds),
                                  engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
    // The text has a fade of its own with the same timing as the plate's, so both vanish together.
    text->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLoginNoticeSeconds), engine::FadeOut::create(0.5f)}));
}

void LogonLayer::checkDailyBonus(float) {
    GameGlobal* g = GameGlobal::getInstance();
    // The flag lives in GameGlobal and outlasts this layer, so coming back to the start screen
    // does not open the popup again. The daily button ignores the flag.
    if (g->m_bDailyBonusShown) return;
    if (!DailyRecords::dailyBonusDue(DailyRecords::loadDailyBonus(), engine::clock().nowSeconds()))
        return;
    g->m_bDailyBonusShown = true;
    if (ShellHooks::get().openDailyBonus)
        ShellHooks::get().openDailyBonus(runningScene());
    else
        engine::log("daily bonus: no popup in this program");
}

void LogonLayer::onButton(int tag) {
    SoundUtil::sharedEngine()->playEffect(kButtonSound);
    switch (tag) {
        case 1:
            if (ShellHooks::get().openSpin)
                ShellHooks::get().openSpin(runningScene());
            else
                engine::log("lucky wheel: no wheel in this program");
            break;
        case 2:
            if (ShellHooks::get().openDailyBonus)
                ShellHooks::get().openDailyBonus(runningScene());
            else
                engine::log("daily bonus: no popup in this program");
            break;
        case 3:
        case 6:
        case 7:
        case 8:
        case 9: {
            engine::Scene* scene = runningScene();
            // The tag marks a shop already on the scene, so repeated taps do not stack a second
            // one.
            if (scene == nullptr || scene->getChildByTag(kShopTag) != nullptr) break;
            if (!ShellHooks::get().createShop) {
                engine::log("shop: no shop in this program");
                break;
            }
            // The hook may return null, in which case nothing is added.
            if (engine::Node* shop = ShellHooks::get().createShop())
                scene->addChild(shop, 1000, kShopTag);
            break;
        }
        case 5:
            ScreenFlow::openLevel(1);
            break;
        case 10:
            // Channel 1 uses flag a of the share record and channel 2 flag b; the same numbers
            // come back in the answer.
            share(1);
            break;
        case 12:
            share(2);
            break;
        default:
            break;
    }
}

std::string LogonLayer::shareText(int channel) {
    char text[1024];
    // Channel 1 joins title and content with a semicolon; the other joins content and download
    // link with a line break. Anything beyond 1023 bytes is cut off.
    if (channel == 1) {
        std::snprintf(text, sizeof text, "%s;%s", shellText("share_layer_fb_title").c_str(),
                      shellText("share_layer_fb_content").c_str());
    } else {
        std::snprintf(text, sizeof text, "%s\n%s",
                      shellText("share_layer_whatsapp_content").c_str(),
                      ShellSettings::get().downloadLink.c_str());
    }
    return text;
}

void LogonLayer::share(int channel) {
    JniCallback callback;
    callback.owner = this;
    // A null answer becomes an empty string, which handleShareAnswer() treats as a failed share.
    callback.run = [this](const char* answer) { onShareAnswer(answer != nullptr ? answer : ""); };
    JniSink::share(std::to_string(channel), shareText(channel), std::move(callback));
}

void LogonLayer::onShareAnswer(const std::string& answer) {
    // The answer is copied into the timer because it is used half a second later, after the
    // caller's string has gone.
    scheduleOnce([this, answer](float) { handleShareAnswer(answer); }, 0.5f, "share_answer");
}

void LogonLayer::handleShareAnswer(const std::string& answer) {
    // The expected form is "channel,result": "1,1" is a success on channel 1 and "2,0" a failure
    // on channel 2. Without a comma the channel stays 0 and the share counts as failed.
    const std::size_t comma = answer.find(',');
    int channel = 0;
    std::string result;
    if (comma != std::string::npos) {
        channel = std::atoi(answer.substr(0, comma).c_str());
        result = answer.substr(comma + 1);
    }
    // An answer for a channel we do not have is a failed share, never a
    // reward on some other record.
    if (result != "1" || (channel != 1 && channel != 2)) {
        engine::log("share failed!");
        showMessage(shellText("message_layer_tips_11"));
        return;
    }
    engine::log("share success!");
    const long long now = engine::clock().nowSeconds();
    DayRecord r = DailyRecords::loadShare();
    // With no record stored, both rewards count as still open.
    if (!r.exists) {
        r.a = 1;
        r.b = 1;
    }
    // A reference into the record, so clearing it below changes what saveShare() writes.
    int& flag = channel == 1 ? r.a : r.b;
    // A reward already taken gets a message and no second payment.
    if (flag != 1) {
        showMessage(shellText("message_layer_tips_9"));
        return;
    }
    if (auto* s = server()) s->UpdateServerScore(kShareReward, 0, 0, 0, false, true, 1.f);
    flag = 0;
    // Must come before refreshShareButtons(), which reads the stored record again. A first share
    // on channel 1 with both flags open stores 0 and 1 under the current time, so the refresh sees
    // the same day and keeps them.
    DailyRecords::saveShare(now, r.a, r.b);
    refreshShareButtons();
    // onChangeUserInfo() answers this by redrawing the totals with the new score.
    engine::NotificationCenter::getInstance().postNotification("change_user_info");
    char text[512];
    std::snprintf(text, sizeof text, shellText("message_layer_tips_10").c_str(), kShareReward);
    showMessage(text);
}

void LogonLayer::showMessage(const std::string& text) {
    MessageLayer::showOneBtn(text, shellText("message_layer_btn_label_5"));
}

void LogonLayer::onChangeUserInfo() {
    refreshLabels();
    // The labels are brought up to date first, whether or not a celebration follows.
    if (GameGlobal::getInstance()->m_bCelebrate) celebrate();
}

void LogonLayer::celebrate() {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return;
    // Kind 1 means coins and any other value pearls; the choice settles the sound, the particle
    // file and the tag.
    const bool coins = GameGlobal::getInstance()->m_iCelebrateKind == 1;
    if (coins)
        SoundUtil::sharedEngine()->playCoinRain();
    else
        SoundUtil::sharedEngine()->playEffect(kPearlRainSound);
    auto* rain =
        engine::ParticleSystem::create(coins ? "spinCoinRain.plist" : "spinDiamondRain.plist");
    if (rain == nullptr) return;
    engine::Director& d = engine::Director::getInstance();
    // Centred on the top edge of the visible area, taking its origin into account.
    rain->setPosition(d.getVisibleOrigin().x + d.getVisibleSize().width / 2.f,
                      d.getVisibleOrigin().y + d.getVisibleSize().height);
    rain->setAutoRemoveOnFinish(true);
    // Added to the scene at a z-order above the shop's 1000, so the rain falls in front of an open
    // shop.
    scene->addChild(rain, 2048, coins ? kCoinRainTag : kPearlRainTag);
}

void LogonLayer::keyBackClicked() {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return;
    // The back key works from the top down: a blocking popup makes it do nothing, an open message
    // is closed, and only with neither present is the player asked about quitting.
    if (scene->getChildByTag(PopupTags::kBlocking) != nullptr) return;
    if (engine::Node* message = scene->getChildByTag(PopupTags::kMessage)) {
        message->removeFromParent();
        return;
    }
    // Only the last callback ends the program; the one before it is null, so that choice has no
    // action of its own here.
    MessageLayer* quit = MessageLayer::createWithTwoBtn(
        shellText("message_layer_tips_1"), shellText("message_layer_btn_label_2"),
        shellText("message_layer_btn_label_1"), nullptr,
        [] { engine::Director::getInstance().end(); });
    if (quit != nullptr) quit->show();
}
