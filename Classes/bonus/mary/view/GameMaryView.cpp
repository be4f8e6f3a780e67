// The slot-ring screen: building it, the opening light show and the end.
// The rounds themselves are in GameMaryViewRounds.cpp.
#include "Classes/bonus/mary/view/GameMaryView.h"

#include <cstdio>
#include <string>

#include "Classes/bonus/mary/MaryConfig.h"
#include "Classes/bonus/mary/view/BorderCell.h"
#include "Classes/bonus/mary/view/CenterCell.h"
#include "Classes/bonus/mary/view/MaryPictures.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/core/ServerConfig.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace {

const char* const kFont = "BAUHAUSB.ttf";
const char* const kStep1Key = "mary_fade_step1";
const char* const kStep2Key = "mary_fade_step2";
// These orders serve two parents: the view itself holds kZBack, the root at kZPanel and the covers
// of the next line, while the root's own children use kZPanel to kZText. The root's contents
// therefore all stay under the black layer.
constexpr int kZBack = 0, kZPanel = 1, kZRing = 3, kZReel = 4, kZText = 5;
constexpr int kZBlack = 20, kZEnd = 30, kZCover = 40;
// One tick per cell to light the ring and one to put it out: 40 ticks of 0.02 s, 0.8 s in all.
constexpr int kStep1Ticks = 2 * GameMaryView::kRingCells;
// One more than the ring's 20 cells, so that a pass both begins and ends on the starting cell.
constexpr int kStep2Pass = 21;
constexpr int kStep2Ticks = 2 * kStep2Pass;
constexpr int kRunLightStart = 3;

// Places the cells round a rectangle about the root's origin: 0 to 6 along y 240 with x rising, 7
// to 9 down the side at x 450, 10 to 16 back along y -240, 17 to 19 up the side at x -450. Cell
// 13, for example, is at x 450 - 150 * 3 = 0.
engine::Vec2 RingPosition(int i) {
    if (i <= 6) return {-450.f + 150.f * static_cast<float>(i), 240.f};
    if (i <= 9) return {450.f, 120.f - 120.f * static_cast<float>(i - 7)};
    if (i <= 16) return {450.f - 150.f * static_cast<float>(i - 10), -240.f};
    return {-450.f, -120.f + 120.f * static_cast<float>(i - 17)};
}

// Loads the plist named after the animation only when the cache doesn't have it yet. The result
// can still be null after that, so callers need a substitute.
engine::Animation* FindAnimation(const char* name) {
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    if (engine::Animation* a = cache.getAnimation(name)) return a;
    cache.addAnimationsWithFile(std::string(name) + ".plist");
    return cache.getAnimation(name);
}

}  // namespace

GameMaryView* GameMaryView::create(SocketSink* sink) {
    return engine::createWithInit<GameMaryView>(sink);
}

bool GameMaryView::init(SocketSink* sink) {
    if (!GameViewLayer::init()) return false;
    m_pSink = sink;
    const FishSpace::MaryConfig cfg = FishSpace::MaryConfigFrom(*ServerConfig::sharedCfg());
    // Types and multipliers go into two lists in step, so one index serves both; buildLegend
    // relies on this.
    for (const FishSpace::MaryItem& item : cfg.item) {
        m_items.push_back(item.cbFishType);
        m_mulity.push_back(item.wMulity);
    }
    for (int c = 0; c < kRingCells; ++c) m_ring[c] = cfg.cbRing[c];
    setContentSize(engine::Size{kDesignWidth, kDesignHeight});
    // The screen takes every touch while it is open: the level under it is asleep.
    setSwallowsTouches(true);
    return true;
}

// Works before and after build: the value is kept for build to start the label with, and a label
// that already exists is changed at once.
void GameMaryView::initCell(long lCellScore) {
    m_lCellScore = lCellScore;
    if (m_pCellScore) m_pCellScore->setString(std::to_string(lCellScore));
}

void GameMaryView::AddMaryPrize(const MaryPrize& prize) {
    m_vcPrize.push_back(prize);
}

void GameMaryView::onEnter() {
    GameViewLayer::onEnter();
    SoundUtil* sound = SoundUtil::sharedEngine();
    sound->setBackSoundVolume(0.3f);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The sheets and frames are loaded ahead of build, which makes the fish pictures of the
    // legend, the ring and the reels.
    for (uint8_t type : m_items) marypics::LoadFishSheet(type);
    frames.addSpriteFramesWithFile("game_mary_frame.plist");
    frames.addSpriteFramesWithFile("duplicate_game_end_frame.plist");
    build();
    sound->playBackMusic(47, true);
    sound->playEffect(71);
}

bool GameMaryView::onTouchBegan(engine::Touch* /*touch*/) {
    return true;
}

void GameMaryView::onExit() {
    // The light show's timers call into this object, so they must not go on once the screen has
    // left the scene.
    unscheduleAllCallbacks();
    GameViewLayer::onExit();
}

void GameMaryView::build() {
    // Both onEnter and delayFadeIn call this, and the flag makes the later call do nothing, so the
    // nodes aren't made twice.
    if (m_bBuilt) return;
    m_bBuilt = true;
    addChild(engine::LayerColor::create(engine::Color4B{8, 28, 58, 255}), kZBack);
    m_pRoot = engine::Node::create();
    // With the root at the screen's centre, the positions of the ring, reels, legend and labels
    // are offsets from the centre.
    m_pRoot->setPosition(engine::Vec2{kDesignWidth / 2, kDesignHeight / 2});
    addChild(m_pRoot, kZPanel);
    engine::Sprite* panel = engine::Sprite::createWithPicture("popup_big_bg.png");
    const engine::Size size = panel->getContentSize();
    // Stretches the panel to 740 by 360 whatever the picture's own size; a picture without a size
    // would mean a division by zero.
    if (size.width > 0 && size.height > 0) {
        panel->setScaleX(740.f / size.width);
        panel->setScaleY(360.f / size.height);
    }
    panel->setPosition(engine::Vec2{0.f, -10.f});
    m_pRoot->addChild(panel, kZPanel);
    buildLegend();
    buildRing();
    buildReels();
    m_pCellScore = engine::LabelAtlas::createWithCellCount(std::to_string(m_lCellScore),
                                                           "numberlabel_lockcannon.png");
    m_pCellScore->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    m_pCellScore->setPosition(engine::Vec2{115.f, -135.f});
    m_pRoot->addChild(m_pCellScore, kZText);
    m_pTotal = engine::LabelAtlas::createWithCellCount("0", "numberlabel_lockcannon.png");
    m_pTotal->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    m_pTotal->setPosition(engine::Vec2{-230.f, -135.f});
    m_pRoot->addChild(m_pTotal, kZText);
}

void GameMaryView::buildLegend() {
    for (std::size_t k = 0; k < m_items.size(); ++k) {
        const uint8_t type = m_items[k];
        // Seven items spread from x -250 to x 290, 90 apart.
        const float x = -250.f + 90.f * static_cast<float>(k);
        engine::Sprite* fish =
            marypics::FishPicture(type, engine::Size{75.f, 35.f}, marypics::FishTurn(type));
        fish->setPosition(engine::Vec2{x, 122.f});
        m_pRoot->addChild(fish, kZText);
        char text[16];
        // Types above 49 count as the exit here and show a word in place of a multiplier. The
        // longest other text, X and five digits, fits the buffer easily.
        if (type > 49)
            std::snprintf(text, sizeof text, "EXIT");
        else
            std::snprintf(text, sizeof text, "X%d", static_cast<int>(m_mulity[k]));
        engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, 24);
        label->setPosition(engine::Vec2{x, 84.f});
        m_pRoot->addChild(label, kZText);
    }
}

void GameMaryView::buildRing() {
    for (int i = 0; i < kRingCells; ++i) {
        BorderCell* cell = BorderCell::create(i, m_ring[i], this);
        cell->setPosition(RingPosition(i));
        // The centre is in the root's space, so the origin is the middle of the screen, where the
        // exit cell flies.
        cell->setCentre(engine::Vec2{0.f, 0.f});
        m_pRoot->addChild(cell, kZRing);
        m_pBorder[i] = cell;
    }
}

void GameMaryView::buildReels() {
    for (int k = 0; k < kReels; ++k) {
        // The reels stand at x -264, -88, 88 and 264, evenly about the centre.
        const engine::Vec2 at{-264.f + 176.f * static_cast<float>(k), -20.f};
        createCellFrame(0, at, static_cast<unsigned char>(k));
        CenterCell* reel = CenterCell::create(k, m_items, this);
        // CenterCell::init refuses fewer than two item types. The slot then stays null, and
        // getCenterCell hands that null on to its caller.
        if (!reel) continue;
        reel->setPosition(at);
        m_pRoot->addChild(reel, kZReel);
        m_pCenter[k] = reel;
    }
}

// Gives null for an index outside the ring, and also for a valid one as long as build hasn't run.
BorderCell* GameMaryView::getBorderCell(int index) const {
    return index >= 0 && index < kRingCells ? m_pBorder[index] : nullptr;
}

CenterCell* GameMaryView::getCenterCell(int index) const {
    return index >= 0 && index < kReels ? m_pCenter[index] : nullptr;
}

// Frame 0 is the plain surround: it goes one layer under the reel and isn't remembered. Any other
// frame is a winning one, held in m_pWinFrame, at most one per reel.
void GameMaryView::createCellFrame(unsigned char frame, const engine::Vec2& position,
                                   unsigned char reel) {
    if (!m_pRoot || reel >= kReels) return;
    engine::Sprite* picture = engine::Sprite::createWithPicture(
        std::string("m_frame_") + std::to_string(static_cast<int>(frame)) + ".png");
    picture->setPosition(position);
    if (frame == 0) {
        m_pRoot->addChild(picture, kZReel - 1);
        return;
    }
    // The winning frame, with its animation, over the reel until cellWinEnd.
    if (m_pWinFrame[reel]) m_pWinFrame[reel]->removeFromParent();
    // Only a plain pointer; the root keeps the picture in the scene. Whoever removes the frame
    // must also set this to null, as cellWinEnd and clearWinFrames do.
    m_pWinFrame[reel] = picture;
    m_pRoot->addChild(picture, kZReel + 1);
    // If the animation can't be found, the still frame shows alone. The burst is a child of the
    // frame, so removing the frame takes the endless animation with it.
    if (engine::Animation* anim = FindAnimation("m_frame_anim")) {
        engine::Sprite* burst = engine::Sprite::create();
        burst->setPosition(engine::Vec2{picture->getContentSize().width / 2,
                                        picture->getContentSize().height / 2});
        burst->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
        picture->addChild(burst);
    }
}

void GameMaryView::cellWinEnd(CenterCell* cell) {
    if (!cell) return;
    const int k = cell->getIndex();
    // The frame may already be gone through clearWinFrames when the reel reports its end; then
    // there is nothing left to do.
    if (k < 0 || k >= kReels || !m_pWinFrame[k]) return;
    m_pWinFrame[k]->removeFromParent();
    m_pWinFrame[k] = nullptr;
}

void GameMaryView::clearWinFrames() {
    for (int k = 0; k < kReels; ++k) {
        if (!m_pWinFrame[k]) continue;
        m_pWinFrame[k]->removeFromParent();
        m_pWinFrame[k] = nullptr;
    }
}

// --- opening ------------------------------------------------------------------------

void GameMaryView::delayFadeIn() {
    // The light show addresses the ring cells directly, so they must exist before it starts.
    build();
    // The level's white flash gives way to the screen.
    auto* cover = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255});
    addChild(cover, kZCover);
    cover->runAction(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    // Waits as long as the cover takes to fade. The wait runs on the screen itself and so doesn't
    // depend on the cover, which removes itself.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { fadeInFinish(); })));
}

void GameMaryView::fadeInFinish() {
    // The answer (130) fills the list before the request returns.
    if (m_pSink) m_pSink->SendComeMary();
    m_iFadeTick = 0;
    schedule([this](float dt) { fadeUpdateStep1(dt); }, 0.02f, kStep1Key);
}

void GameMaryView::fadeUpdateStep1(float /*dt*/) {
    // Ticks 0..19 light the cells in turn, ticks 20..39 put them out again.
    const int t = m_iFadeTick++;
    // Tick 0 lights cell 0 and tick 19 cell 19; tick 20 puts cell 0 out again and tick 39 cell 19.
    if (t < kRingCells) {
        m_pBorder[t]->setStatus(BorderCell::kLit);
    } else if (t < kStep1Ticks) {
        m_pBorder[t - kRingCells]->setStatus(BorderCell::kIdle);
    }
    // The counter has already moved on, so it reads 40 during tick 39 and the step ends right
    // after the last cell goes out.
    if (m_iFadeTick < kStep1Ticks) return;
    unschedule(kStep1Key);
    // Both steps count with the same member, so it has to start again from 0 for the second one.
    m_iFadeTick = 0;
    schedule([this](float dt) { fadeUpdateStep2(dt); }, 0.03f, kStep2Key);
}

void GameMaryView::fadeUpdateStep2(float /*dt*/) {
    // Two lights leave cell 3 in opposite directions, 21 ticks a pass, twice.
    const int t = m_iFadeTick++;
    // Clears the whole ring first, so no cell stays lit behind the two lights.
    for (BorderCell* cell : m_pBorder) cell->setStatus(BorderCell::kIdle);
    if (t < kStep2Ticks) {
        const int j = t % kStep2Pass;
        m_pBorder[(kRunLightStart + j) % kRingCells]->setStatus(BorderCell::kLit);
        // The added laps keep the value from going negative, since the remainder of a negative
        // number would be a negative index. At j = 5 the lights are on cells 8 and 18, at j = 10
        // they meet on cell 13, and at j = 20 both are back on cell 3.
        m_pBorder[(kRunLightStart - j + 2 * kRingCells) % kRingCells]->setStatus(BorderCell::kLit);
        return;
    }
    // Reached on the tick after the second pass, with every cell already put out above.
    unschedule(kStep2Key);
    delayRun();
}

void GameMaryView::delayRun() {
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                       engine::CallFunc::create([this] { firstRun(); })));
}

void GameMaryView::firstRun() {
    m_wStartPos = 0;
    run();
}

// --- end ----------------------------------------------------------------------------

void GameMaryView::showBomb() {
    SoundUtil::sharedEngine()->playEffect(46);
    // The black layer is made on first use and then shared by showBomb, maryEnd and delayFadeOut,
    // so each fade goes on from the darkness the last one left.
    if (!m_pBlack) {
        m_pBlack = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0});
        addChild(m_pBlack, kZBlack);
    }
    m_pBlack->runAction(engine::FadeTo::create(0.2f, 200));
    engine::FiniteTimeAction* burst = nullptr;
    engine::Sprite* bomb = engine::Sprite::create();
    bomb->setPosition(engine::Vec2{kDesignWidth / 2, kDesignHeight / 2});
    bomb->setScale(1.8f);
    addChild(bomb, kZEnd);
    // If the animation is missing, a 0.6 s pause takes its place, so that showGameEnd still
    // follows.
    if (engine::Animation* anim = FindAnimation("Pak_Bomb"))
        burst = engine::Animate::create(anim);
    else
        burst = engine::DelayTime::create(0.6f);
    // The step to the banner hangs on the bomb sprite's own actions, so the sprite may remove
    // itself only after the call.
    bomb->runAction(engine::Sequence::create(
        burst, engine::CallFunc::create([this] { showGameEnd(); }), engine::RemoveSelf::create()));
}

void GameMaryView::maryEnd() {
    // The list ran out without an exit round: straight to the end banner.
    m_bEnding = true;
    if (!m_pBlack) {
        m_pBlack = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0});
        addChild(m_pBlack, kZBlack);
    }
    // Same darkness as in showBomb, but the banner waits for the fade, as there is no burst to
    // fill the time.
    m_pBlack->runAction(engine::Sequence::create(
        engine::FadeTo::create(0.2f, 200), engine::CallFunc::create([this] { showGameEnd(); })));
}

// Brings in three pieces, the banner and the two halves of the total line, each on the same
// timing: 0.7 s in, 0.5 s still, 0.4 s out. They leave together after 1.6 s, and the total's
// sequence then leads on to delayFadeOut.
void GameMaryView::showGameEnd() {
    m_bBanner = true;
    const engine::Vec2 centre{kDesignWidth / 2, kDesignHeight / 2};
    engine::Sprite* banner = engine::Sprite::createWithPicture("m_mary_game_end.png");
    banner->setPosition(centre + engine::Vec2{0.f, 90.f});
    banner->setScale(0.f);
    addChild(banner, kZEnd);
    banner->runAction(engine::Sequence::create(
        engine::EaseElasticOut::create(engine::ScaleTo::create(0.7f, 1.f)),
        engine::DelayTime::create(0.5f),
        engine::EaseIn::create(engine::MoveBy::create(0.4f, engine::Vec2{0.f, 500.f}), 2.f),
        engine::RemoveSelf::create()));

    engine::Sprite* win = engine::Sprite::createWithPicture("m_win.png");
    engine::LabelAtlas* total =
        engine::LabelAtlas::createWithCellCount(std::to_string(m_lTotal), "numberlabel_win.png");
    total->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    const engine::Vec2 winAt = centre + engine::Vec2{-170.f, -70.f};
    const engine::Vec2 totalAt = centre + engine::Vec2{170.f, -70.f};
    // Both halves start a full screen width outside their resting place, this one on the left and
    // the total on the right.
    win->setPosition(winAt - engine::Vec2{kDesignWidth, 0.f});
    total->setPosition(totalAt + engine::Vec2{kDesignWidth, 0.f});
    addChild(win, kZEnd);
    addChild(total, kZEnd);
    // Moves a piece to its place, holds it, then sends it off sideways by the given distance. The
    // signs passed below send each piece out on the side it came from.
    auto slide = [](const engine::Vec2& to, float out) {
        return engine::Sequence::create(
            engine::EaseOut::create(engine::MoveTo::create(0.7f, to), 2.f),
            engine::DelayTime::create(0.5f),
            engine::EaseIn::create(engine::MoveBy::create(0.4f, engine::Vec2{out, 0.f}), 2.f));
    };
    win->runAction(slide(winAt, -kDesignWidth));
    // Only this sequence carries the callback, so the fade-out starts once although two pieces
    // slide. The pieces aren't removed here; they stay as children until the screen goes.
    total->runAction(
        engine::Sequence::create(slide(totalAt, kDesignWidth),
                                 engine::CallFunc::create([this, total] { delayFadeOut(total); })));
}

void GameMaryView::delayFadeOut(engine::Node* /*node*/) {
    m_bBanner = false;
    // showBomb and maryEnd already leave a layer at 200, which then darkens to 255; a new one is
    // made only if neither has run.
    if (!m_pBlack) {
        m_pBlack = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0});
        addChild(m_pBlack, kZBlack);
    }
    // The screen goes dark, then the level comes back.
    m_pBlack->runAction(engine::Sequence::create(engine::FadeTo::create(1.f, 255),
                                                 engine::CallFunc::create([this] { viewOut(); })));
}

void GameMaryView::viewOut() {
    // Keeps the end from being reported, and the total from being handed over, a second time.
    if (m_bOut) return;
    m_bOut = true;
    SoundUtil::sharedEngine()->setBackSoundVolume(1.f);
    if (m_pSink) {
        m_pSink->SendMaryEnd();
        m_pSink->UpdateScore(true, false, m_lTotal, 0);
    }
    // Must stay last: leaving the parent can release the screen, so no member may be used after
    // it.
    removeFromParent();
}
