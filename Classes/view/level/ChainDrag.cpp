/*
 * Keeps the struck fish of one chain lightning in a list, each paired with the LightChain that
 * pulls it. dragFish() adds pairs, freeFishCallback() takes out one, and lightChainFinish()
 * empties the list and kills the fish. Both ways out unlist a pair before they end its drag, so
 * code called back from there does not find it in the list.
 */
#include "Classes/view/level/ChainDrag.h"

#include <limits>

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/view/level/LightChain.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Sprite.h"

ChainDrag::ChainDrag(engine::Node& ui) : m_ui(ui) {}

void ChainDrag::addChainLight() {
    m_ui.removeChildByTag(kTagFrame);
    engine::Sprite* frame = engine::Sprite::createWithPicture("chain_light_frame.png");
    frame->setAnchorPoint(engine::Vec2{0.5f, -1.f});
    frame->setPosition(GameViewLayer::offCenterX(0.f), GameViewLayer::offBottom(-50.f));
    frame->setRotation(180.f);
    m_ui.addChild(frame, 0, kTagFrame);
    // From 180 degrees, 900 more make 1080, three full turns, so the frame comes to rest upright.
    frame->runAction(engine::RotateBy::create(0.5f, 900.f));
}

LightChain* ChainDrag::chainAt(std::size_t i) const {
    return i < m_vcFish.size() ? m_vcFish[i].chain.get() : nullptr;
}

void ChainDrag::dragFish(FishSpace::FishSprite* fish) {
    if (!fish) return;
    LightChain* chain = LightChain::create(nullptr);
    m_ui.addChild(chain, 0, kTagFirstChain + static_cast<int>(m_vcFish.size()));
    // dragFinished is read when the drag ends, so it may be assigned after the fish was struck.
    chain->onFinished = [this] {
        if (dragFinished) dragFinished();
    };
    if (m_vcFish.empty()) {
        chain->setBindFish(fish, kDragDelay, engine::Vec2::ZERO, 0.f);
    } else {
        const engine::Vec2 p = fish->getPosition();
        FishSpace::FishSprite* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const Struck& listed : m_vcFish) {
            const engine::Vec2 d = listed.fish->getPosition() - p;
            const float dist = d.x * d.x + d.y * d.y;
            // Squared distances order the same as real ones, and the strict comparison keeps the
            // earlier fish on a tie.
            if (dist < best) {
                best = dist;
                nearest = listed.fish.get();
            }
        }
        chain->setBindFish(fish, kDragDelay, nearest->getPosition(), chainFishRadius(*nearest));
    }
    // Listed only after the search, or the fish would find itself at distance 0.
    m_vcFish.push_back(
        Struck{engine::RefPtr<FishSpace::FishSprite>(fish), engine::RefPtr<LightChain>(chain)});
}

void ChainDrag::lightChainFinish() {
    // Drags still running end here, unreported: the server's chain is over.
    auto listed = std::move(m_vcFish);
    m_vcFish.clear();
    for (const Struck& s : listed) {
        // The callback has to go before moveFinish(), or the cut drag would be reported.
        s.chain->onFinished = nullptr;
        s.chain->moveFinish();
        if (s.fish->m_iStatus != FishSpace::FISH_STATUS_DEAD) s.fish->SetFishDead();
    }
    if (engine::Node* frame = m_ui.getChildByTag(kTagFrame)) {
        // Without its tag the fading frame is out of reach of addChainLight(), which would
        // otherwise remove it when a new chain starts.
        frame->setTag(engine::kInvalidTag);
        frame->runAction(
            engine::Sequence::create({engine::FadeOut::create(1.f), engine::RemoveSelf::create()}));
    }
    SoundUtil::sharedEngine()->stopEffect(LightChain::kSound);
}

void ChainDrag::freeFishCallback(FishSpace::FishBase* fish) {
    if (!fish) return;
    for (std::size_t i = 0; i < m_vcFish.size(); ++i) {
        if (static_cast<FishSpace::FishBase*>(m_vcFish[i].fish.get()) != fish) continue;
        // The copy keeps fish and chain alive after the erase, while the null fish ends the drag.
        const Struck gone = m_vcFish[i];
        m_vcFish.erase(m_vcFish.begin() + static_cast<std::ptrdiff_t>(i));
        gone.chain->setBindFish(nullptr, 0.f, engine::Vec2::ZERO, 0.f);
        return;
    }
}
