/*
 * Runs the intro between the offer of a game and the game itself. Entering asks for the stake,
 * showFinish starts the banner and a timer, and introEnd replaces this popup with the game or
 * declines the offer. The stake that initData stores is what decides between the two, so it has to
 * arrive before the timer ends.
 */
#include "Classes/bonus/compare/view/CompareConfirm.h"

#include "Classes/bonus/compare/view/GameCompareView.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/core/FishInterfaces.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"

namespace {
constexpr float kCx = PopupFrame::kCenterX;
constexpr float kCy = PopupFrame::kCenterY;

// Flies in from `from` points aside, drifts 20 points on and flies out.
void fly(engine::Node* n, float from) {
    const float dir = from > 0 ? -1.f : 1.f;
    n->setOpacity(0);
    // The moves take 0.3 + 1 + 0.3 = 1.6 s, which is kIntroSeconds, so introEnd runs as the
    // pictures leave. With from = -800 the node moves 800 right, drifts 20 more and moves another
    // 800 right.
    n->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(0.3f, engine::Vec2{-from, 0.f}),
                                engine::FadeIn::create(0.3f)}),
         engine::MoveBy::create(1.f, engine::Vec2{20.f * dir, 0.f}),
         engine::Spawn::create({engine::MoveBy::create(0.3f, engine::Vec2{-from, 0.f}),
                                engine::FadeOut::create(0.3f)})}));
}
}  // namespace

CompareConfirm::CompareConfirm() {
    m_ePopupID = POPUP_COMPARE_CONFIRM;
}

void CompareConfirm::registerPopup() {
    // open calls this each time; the factory is registered once.
    if (PopupLayer::hasPopup(POPUP_COMPARE_CONFIRM)) return;
    PopupLayer::registerPopup(POPUP_COMPARE_CONFIRM, [](engine::Scene* scene) -> PopupLayer* {
        auto* popup = engine::createWithInit<CompareConfirm>();
        if (popup && scene) scene->addChild(popup);
        return popup;
    });
}

CompareConfirm* CompareConfirm::open(engine::Scene* scene, SocketSink* sinkIn) {
    registerPopup();
    // The sink must be known before the popup enters (it asks for the stake then).
    SocketSink* saved = SocketSink::g_pSocketSink;
    // The global sink is lent to the new popup while it is created, since onEnter reads it, and is
    // put back right after. A null sinkIn leaves the global one in use.
    if (sinkIn != nullptr) SocketSink::g_pSocketSink = sinkIn;
    auto* popup =
        dynamic_cast<CompareConfirm*>(PopupLayer::createByID(POPUP_COMPARE_CONFIRM, scene));
    SocketSink::g_pSocketSink = saved;
    if (popup && sinkIn) popup->setSocketSink(sinkIn);
    return popup;
}

bool CompareConfirm::init() {
    if (!PopupLayer::init()) return false;
    setPopSize(engine::Size{520.f, 300.f});
    return true;
}

SocketSink* CompareConfirm::sink() const {
    return m_pSocketSink != nullptr ? m_pSocketSink : SocketSink::g_pSocketSink;
}

void CompareConfirm::onEnter() {
    if (m_pSocketSink == nullptr) setSocketSink(SocketSink::g_pSocketSink);
    PopupLayer::onEnter();
    addFrame("game_compare_frame.plist", true);
    addFrame("game_compare_light.plist", true);
    // The stake may be set by initData inside this call. If no answer comes, m_lStake keeps its 0
    // and introEnd declines the offer.
    if (SocketSink* s = sink()) s->SendComfirmCompare(1);
    SoundUtil::sharedEngine()->stopAllEffects();
    SoundUtil::sharedEngine()->playEffect(46);
}

void CompareConfirm::showFinish() {
    PopupLayer::showFinish();
    // A repeated showFinish must not start a second banner or a second timer, which would run
    // introEnd twice.
    if (m_bIntro) return;
    m_bIntro = true;
    engine::Sprite* bg = engine::Sprite::createWithPicture("gc_come_bg.png");
    bg->setPosition(kCx - 800.f, kCy - 10.f);
    addChild(bg, 5);
    fly(bg, -800.f);
    engine::Sprite* come = engine::Sprite::createWithPicture("gc_come.png");
    come->setPosition(kCx + 800.f, kCy + 10.f);
    addChild(come, 6);
    fly(come, 800.f);
    runAction(engine::Sequence::create({engine::DelayTime::create(kIntroSeconds),
                                        engine::CallFunc::create([this] { introEnd(); })}));
}

void CompareConfirm::initData(long long lStake, SocketSink* sinkIn) {
    if (sinkIn != nullptr) setSocketSink(sinkIn);
    m_lStake = lStake;
}

void CompareConfirm::introEnd() {
    engine::Scene* scene = getScene();
    SocketSink* s = sink();
    const long long stake = m_lStake;
    // Scene, sink and stake are read before onRemove takes the popup out of the scene, and the
    // reference keeps the object alive until this method returns.
    engine::RefPtr<CompareConfirm> keep(this);
    onRemove();
    if (stake <= 0) {
        if (s) s->SendCompareContinue(0);
        return;
    }
    if (GameCompareView* game = GameCompareView::open(scene)) game->initData(stake, s);
}
