/*
 * Aims and fires the cannon and animates its recoil, muzzle flashes and freeze overlay. Taps, held
 * touches and the auto-fire timer lead into fire(angle), which passes checkFire(), spends m_bReady
 * and hands the shot to the callback through sendShot(). The repeat shots of skill 3 go from
 * update() straight to sendShot(). Angles are radians clockwise from straight up, and m_dAngle
 * keeps the last aim for repeats and auto-fire. Cannon, flashes and shots are placed from
 * m_ptBase, which onEnter() sets before it builds the cannon.
 */
#include "Classes/view/level/GunLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/server/accounts/FishHelper.h"
#include "Classes/view/level/FixScreen.h"
#include "Classes/view/level/ViewAnimations.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Touch.h"
#include "engine/graphics/Sprite.h"

// While this is set, the auto-fire timer launches nothing; it is shared by all gun layers.
bool GunLayer::s_bAutoShotWaiting = false;

namespace {
constexpr double kPi = 3.14159265358979323846;
const char* const kAutoKey = "gun_auto_fire";
const char* const kReadyKey = "gun_ready";
}  // namespace

GunLayer* GunLayer::create(engine::Node* parent, int z, FishCallback* callback) {
    GunLayer* layer = engine::createWithInit<GunLayer>();
    if (!layer) return nullptr;
    layer->setFishCallback(callback);
    if (parent) parent->addChild(layer, z);
    return layer;
}

bool GunLayer::init() {
    if (!GameViewLayer::init()) return false;
    m_cbDouble = 0;
    return true;
}

void GunLayer::onEnter() {
    GameViewLayer::onEnter();
    engine::Sprite* bar = engine::Sprite::createWithPicture("gunbar.png");
    bar->setAnchorPoint(engine::Vec2{0.5f, 0.f});
    bar->setPosition(568.f, bottom());
    addChild(bar, 0);
    // The cast drops the fraction of bottom(): 10.7 gives a base height of 60.
    m_ptBase = engine::Vec2{568.f, static_cast<float>(static_cast<int>(bottom())) + 50.f};
    for (auto& flash : m_pFlash) {
        if (flash) continue;
        flash = engine::Sprite::createWithPicture("fire.png");
        flash->setVisible(false);
        addChild(flash, 0, kTagFlash);
    }
    addGun(getCannon(), false, false);
    // This timer runs on its own beat and is not restarted by a shot, so the wait after a shot
    // varies up to one full interval.
    schedule([this](float) { m_bReady = true; }, kReadyInterval, kReadyKey);
    scheduleUpdate();
    setTouchEnabled(true);
}

void GunLayer::addGun(uint16_t mulity, bool bDouble, bool locked) {
    char name[32];
    FishHelper::getCannonName(
        name, sizeof name, static_cast<uint8_t>(FishHelper::getPipeCount(mulity)), locked, bDouble);
    // Multiples with the same pipe count can share a picture; then the sprite stays as it is.
    if (m_pCannon && std::string(name) == m_szFrame) return;
    float rotation = 0.f;
    if (m_pCannon) {
        // The new sprite takes over the old one's rotation, so the gun does not jump back to
        // upright.
        rotation = m_pCannon->getRotation();
        m_pCannon->removeFromParent();
    }
    std::snprintf(m_szFrame, sizeof m_szFrame, "%s", name);
    m_pCannon = engine::Sprite::createWithPicture(name);
    m_pCannon->setAnchorPoint(engine::Vec2{0.5f, 0.f});
    m_pCannon->setPosition(m_ptBase);
    m_pCannon->setRotation(rotation);
    addChild(m_pCannon, 1, kTagCannon);
}

void GunLayer::changeCannon(uint16_t mulity, bool locked) {
    addGun(mulity, false, locked);
    setCannon(mulity);
}

bool GunLayer::ChangeIcon(uint16_t m) {
    return checkThirdCannon(0) != (m >= 500);
}

bool GunLayer::checkFire() const {
    return !m_bLevelup && !m_bCharging && m_bReady && !m_bLight && !m_bMary;
}

bool GunLayer::onTouchBegan(engine::Touch* touch) {
    // A press on the sea may be held: it then keeps firing (see update).
    const engine::Vec2 p = touch->getLocation();
    // A negative id means no finger is held, so a second finger cannot take over the hold.
    if (m_iHoldId < 0 && p.y > bottom() + kFireAboveBottom) {
        m_iHoldId = touch->getId();
        m_ptHold = p;
        m_fHeld = 0.f;
    }
    return true;
}

void GunLayer::onTouchMoved(engine::Touch* touch) {
    if (touch->getId() == m_iHoldId) m_ptHold = touch->getLocation();
}

void GunLayer::onTouchCancelled(engine::Touch* touch) {
    if (touch->getId() == m_iHoldId) m_iHoldId = -1;
}

void GunLayer::onTouchEnded(engine::Touch* touch) {
    // The hold ends before the fire test, or a finger lifted while the gun is blocked would go on
    // firing later.
    if (touch->getId() == m_iHoldId) m_iHoldId = -1;
    if (!checkFire() || !m_pCannon) return;
    const engine::Vec2 p = touch->getLocation();
    // In the cannon's own space the box test still fits when the cannon is turned.
    const engine::Vec2 local = m_pCannon->convertToNodeSpace(p);
    const engine::Size& size = m_pCannon->getContentSize();
    if (local.x >= 0.f && local.y >= 0.f && local.x <= size.width && local.y <= size.height) {
        engine::NotificationCenter::getInstance().postNotification("change_cannon");
        return;
    }
    if (p.y > bottom() + kFireAboveBottom) fire(p);
}

void GunLayer::fire(const engine::Vec2& touch) {
    const engine::Vec2 v = touch - m_ptBase;
    const double len = std::sqrt(double(v.x) * v.x + double(v.y) * v.y);
    if (len <= 0.0) return;
    // acos gives 0 to pi, so a touch left of the base is mirrored. For one 100 to the left at the
    // same height it gives pi / 2, turned into 3 pi / 2, which is 270 degrees.
    double angle = std::acos(std::max(-1.0, std::min(1.0, double(v.y) / len)));
    if (m_ptBase.x > touch.x) angle = 2.0 * kPi - angle;
    m_dAngle = angle;
    fire(static_cast<float>(angle));
}

void GunLayer::fire(float angle) {
    if (!checkFire() || !m_pCannon) return;
    m_bReady = false;
    m_pCannon->setRotation(angle * 180.f / static_cast<float>(kPi));
    m_fShotAngle = angle;
    back();
    if (getSkillStatus(3)) {
        // update() counts these down and sends one more shot as each drops below 0.
        m_fRepeat[0] = kRepeatDelay;
        m_fRepeat[1] = 2.f * kRepeatDelay;
    }
    showFlashes(angle);
    sendShot(angle);
}

void GunLayer::sendShot(float angle) {
    if (m_pFishCallback) m_pFishCallback->fire(FishPoint{m_ptBase.x, m_ptBase.y}, angle);
}

void GunLayer::back() {
    // Half a turn added points the recoil backwards: a shot at angle 0 pushes the cannon straight
    // down.
    const float a = m_fShotAngle + static_cast<float>(kPi);
    m_ptRecoil = engine::Vec2{kRecoilDistance * std::sin(a), kRecoilDistance * std::cos(a)};
    m_fRecoilLeft = kRecoilSeconds;
}

void GunLayer::resetPoint() {
    // update() leaves the recoil alone while this is negative; 0 would still count as running.
    m_fRecoilLeft = -1.f;
    if (m_pCannon) m_pCannon->setPosition(m_ptBase);
    for (engine::Sprite* flash : m_pFlash)
        if (flash) flash->setVisible(false);
}

void GunLayer::showFlashes(float angle) {
    const int n = std::min(getPipeCount(), kMaxBarrels);
    if (n <= 0 || !m_pFlash[0]) return;
    float d = m_pFlash[0]->getContentSize().width * 0.5f;
    if (n == 2) d += 4.f;
    if (n == 3) d -= 1.f;
    if (n == 4) d -= 4.f;
    const float h = m_pCannon->getContentSize().height;
    const float s = std::sin(angle), c = std::cos(angle);
    for (int i = 0; i < kMaxBarrels; ++i) {
        engine::Sprite* flash = m_pFlash[i];
        if (i >= n) {
            flash->setVisible(false);
            continue;
        }
        // Offsets are symmetric about the barrel: three flashes get 2, 0 and -2, two get 1 and -1.
        const float g = static_cast<float>(n - 2 * i - 1);
        // The first vector runs across the barrel, the second along it to the muzzle.
        flash->setPosition(m_ptBase + engine::Vec2{-g * d * c, g * d * s} +
                           engine::Vec2{h * s, h * c});
        flash->setRotation(m_pCannon->getRotation());
        flash->setOpacity(255);
        flash->setVisible(true);
    }
    m_fFlashLeft = kFlashSeconds;
}

void GunLayer::update(float dt) {
    if (m_fRecoilLeft >= 0.f && m_pCannon) {
        m_fRecoilLeft -= dt;
        if (m_fRecoilLeft <= 0.f) {
            resetPoint();
        } else {
            // Ease-out of rate 3 towards the deepest point.
            const float t = 1.f - m_fRecoilLeft / kRecoilSeconds;
            // After an eighth of the time the cube root is 0.5, so the cannon is already halfway
            // to its deepest point.
            m_pCannon->setPosition(m_ptBase + m_ptRecoil * std::pow(t, 1.f / 3.f));
        }
    }
    if (m_fFlashLeft > 0.f) {
        m_fFlashLeft -= dt;
        const auto o =
            static_cast<std::uint8_t>(255.f * std::max(0.f, m_fFlashLeft) / kFlashSeconds);
        for (engine::Sprite* flash : m_pFlash)
            if (flash && flash->isVisible()) flash->setOpacity(o);
    }
    for (float& left : m_fRepeat) {
        if (left < 0.f) continue;
        left -= dt;
        // Left below 0, the slot counts as idle, so each repeat is sent once.
        if (left < 0.f) sendShot(static_cast<float>(m_dAngle));
    }
    // A held touch fires at the auto-fire rate where the finger is; the
    // release then fires once more, as a tap does.
    if (m_iHoldId >= 0) {
        m_fHeld += dt;
        // m_fHeld keeps growing while the gun is blocked, so the shot goes out on the first frame
        // that allows it.
        if (m_fHeld >= kHoldSeconds && checkFire()) {
            m_fHeld = 0.f;
            fire(m_ptHold);
        }
    }
}

void GunLayer::addFix() {
    removeChildByTag(kTagFix);
    FixScreen* fix = FixScreen::create(this, 5, kTagFix);
    fix->SetPoint(engine::Vec2::ZERO);
    // 50 rings at 0.1 s each would take 5 s, but the delay below ends the overlay after 2 s, at
    // about 20 rings.
    fix->setCount(50);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(2.f), engine::CallFunc::create([this] { removeFix(); })}));
}

void GunLayer::removeFix() {
    if (auto* fix = dynamic_cast<FixScreen*>(getChildByTag(kTagFix))) fix->fadeOut();
}

void GunLayer::fixBombDown() {
    runFreezeBump(this);
}

void GunLayer::startauto() {
    // The timer ticks whether or not skill 2 is on; each tick checks that itself.
    schedule(
        [this](float) {
            if (getSkillStatus(2) && !s_bAutoShotWaiting) {
                s_bAutoShotWaiting = true;
                fire(static_cast<float>(m_dAngle));
            }
        },
        kAutoInterval, kAutoKey);
}

void GunLayer::stopauto() {
    unschedule(kAutoKey);
}

bool GunLayer::isAutoFiring() const {
    return isScheduled(kAutoKey);
}
