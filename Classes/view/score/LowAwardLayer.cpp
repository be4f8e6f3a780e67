/*
 * Runs the relief gift as a loop of waiting, claiming and waiting for the next step. init builds
 * the button, label and dot, then takes the step and its start time from LowAwardManager; the tick
 * scheduled in onEnter counts m_iLeft down and makes the gift ready. A tap then only sends the
 * request. The step moves on in callbackServerLow, which writes the new step and start time back
 * to the manager, so a layer built later resumes the same wait. m_iState decides what a tick or a
 * tap may do, and setBtnStatus has to follow a change to counting or ready.
 */
#include "Classes/view/score/LowAwardLayer.h"

#include <cstdio>

#include "Classes/common/DateUtil.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/server/accounts/LowAwardManager.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/Log.h"

namespace {
const char* const kFont = "BAUHAUSB.ttf";

void setPictures(engine::MenuItemSprite* item, const char* normal, const char* pressed) {
    if (!item) return;
    item->setNormalImage(engine::Sprite::createWithPicture(normal));
    item->setSelectedImage(engine::Sprite::createWithPicture(pressed));
}
}  // namespace

LowAwardLayer* LowAwardLayer::create() {
    return engine::createWithInit<LowAwardLayer>();
}

bool LowAwardLayer::init() {
    if (!GameViewLayer::init()) return false;
    const float y = engine::Director::getInstance().getVisibleSize().height - 60.f;
    const engine::Vec2 at{420.f, y};
    m_pButton =
        engine::MenuItemSprite::create(engine::Sprite::createWithPicture("low_receive_1.png"),
                                       engine::Sprite::createWithPicture("low_receive_1_d.png"),
                                       [this](engine::Ref*) { onBtnCallback(); });
    m_pButton->setPosition(at);
    engine::Menu* menu = engine::Menu::create({m_pButton});
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 0);
    m_pTime = engine::LabelTTF::create("", kFont, 25);
    m_pTime->setColor(engine::Color3B{255, 255, 255});
    // On the button: the count-down reads as the gift's own clock.
    m_pTime->setPosition(at);
    addChild(m_pTime, 1);
    m_pRedDot = engine::Sprite::createWithPicture("hongdian.png");
    m_pRedDot->setPosition(at + engine::Vec2{25.f, 30.f});
    m_pRedDot->setVisible(false);
    addChild(m_pRedDot, 2);
    // Comes last because setBtnStatus skips null parts: called before the children exist, it would
    // leave the look of the state unset.
    initBtnStatus();
    return true;
}

void LowAwardLayer::onEnter() {
    GameViewLayer::onEnter();
    schedule(&LowAwardLayer::updateTime, 1.f);
}

void LowAwardLayer::initBtnStatus() {
    LowAwardManager* manager = LowAwardManager::getInstance();
    m_iStep = manager->getCurLevel();
    const int wait = ReliefLadder::getStepWaitSeconds(m_iStep);
    const int start = manager->getCurTimeSecond();
    const int now = DateUtil::GetSystemSecond();
    // In 64 bits: a far-off start time never overflows the difference.
    const long long passed = static_cast<long long>(now) - start;
    // With a wait of 60, a start of 1000 and a clock of 1045, passed is 45 and 15 seconds are
    // left.
    long long left = wait - passed;
    if (left > 0) {
        m_iState = kCounting;
    } else {
        left = 0;
        m_iState = kReady;
    }
    // A start later than the clock makes passed negative and left longer than the wait: a start 10
    // seconds ahead gives 70 for a wait of 60, cut to 60 here.
    m_iLeft = static_cast<int>(left > wait ? wait : left);
    engine::log("curLevel=%d; targetTime=%d; startTime=%d; nowTime=%d; delTime=%lld; beginTime=%d",
                m_iStep, wait, start, now, passed, m_iLeft);
    setBtnStatus();
    updateTimeLabel();
}

// Knows two looks only. kFinished would fall into the else branch and light the button up, so
// callbackServerLow hides the parts itself for that state.
void LowAwardLayer::setBtnStatus() {
    if (m_iState == kCounting) {
        if (m_pButton) m_pButton->setEnabled(false);
        setPictures(m_pButton, "low_receive_1.png", "low_receive_1_d.png");
        if (m_pTime) m_pTime->setVisible(true);
        if (m_pRedDot) m_pRedDot->setVisible(false);
    } else {
        setPictures(m_pButton, "low_receive_2.png", "low_receive_2_d.png");
        if (m_pButton) m_pButton->setEnabled(true);
        if (m_pTime) m_pTime->setVisible(false);
        if (m_pRedDot) m_pRedDot->setVisible(true);
    }
}

std::string LowAwardLayer::formatTime(int seconds) {
    if (!FISH_CHECK(seconds >= 0)) seconds = 0;
    char text[16];
    // 125 seconds read "02:05". Minutes do not roll over into hours, so 3600 seconds read "60:00".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void LowAwardLayer::updateTimeLabel() {
    if (m_pTime) m_pTime->setString(formatTime(m_iLeft));
}

engine::Vec2 LowAwardLayer::getTimeLabelPoint() const {
    if (!m_pTime || !m_pTime->getParent()) return engine::Vec2::ZERO;
    return m_pTime->getParent()->convertToWorldSpace(m_pTime->getPosition());
}

std::string LowAwardLayer::getTimeText() const {
    return m_pTime ? m_pTime->getString() : std::string();
}

bool LowAwardLayer::isButtonShown() const {
    return m_pButton && m_pButton->isVisible();
}

engine::Vec2 LowAwardLayer::getButtonPoint() const {
    if (!m_pButton || !m_pButton->getParent()) return engine::Vec2::ZERO;
    // The button's position is relative to its menu, not to this layer, so the parent does the
    // conversion.
    return m_pButton->getParent()->convertToWorldSpace(m_pButton->getPosition());
}

void LowAwardLayer::updateTime(float /*dt*/) {
    if (m_iState != kCounting) return;
    // The label gets the value before the decrement: from 2 the ticks show 00:02, 00:01 and 00:00,
    // and the third takes m_iLeft to -1, which makes the gift ready.
    updateTimeLabel();
    --m_iLeft;
    if (m_iLeft < 0) {
        m_iLeft = 0;
        m_iState = kReady;
        setBtnStatus();
    }
}

void LowAwardLayer::onBtnCallback() {
    if (m_iState != kReady) return;
    // A ready gift without the level's link would take the tap and pay nothing.
    if (!FISH_CHECK(m_pSocketSink != nullptr)) return;
    m_pSocketSink->SendReceiveLow(static_cast<unsigned char>(m_iStep), 1);
}

void LowAwardLayer::callbackServerLow(long lScore, long lPearl) {
    if (m_pSocketSink) m_pSocketSink->UpdateScore(true, true, lScore, lPearl);
    GameGlobal::getInstance()->m_bCelebrate = true;
    const int claimed = m_iStep;
    // Steps count from 0, so kStepCount - 1 is the last one and has no successor to wait for.
    if (claimed >= ReliefLadder::kStepCount - 1) {
        if (m_pButton) {
            m_pButton->setEnabled(false);
            m_pButton->setVisible(false);
        }
        if (m_pTime) m_pTime->setVisible(false);
        if (m_pRedDot) m_pRedDot->setVisible(false);
        m_iState = kFinished;  // no more steps today: the clock stops
        m_iLeft = 0;
        return;
    }
    m_iStep = claimed + 1;
    LowAwardManager* manager = LowAwardManager::getInstance();
    // Step and start time are saved as a pair: initBtnStatus measures the wait of the one from the
    // other, and a new step with the old start would be ready too early.
    manager->setCurLevel(m_iStep);
    manager->setCurTimeSecond(DateUtil::GetSystemSecond());
    m_iLeft = ReliefLadder::getStepWaitSeconds(m_iStep);
    m_iState = kCounting;
    setBtnStatus();
    updateTimeLabel();
}
