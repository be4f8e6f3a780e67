// The level's side of the slot-ring game: the catch of the slot-ring fish,
// the screen opening over the paused level, the rounds it is sent, and the
// counters of the autoplay summary. The game's screen is GameMaryView
// (Classes/bonus/mary/view); it hands back through SendMaryEnd.
#include <algorithm>
#include <cstring>

#include "Classes/bonus/mary/view/GameMaryView.h"
#include "Classes/bonus/mary/view/MaryPictures.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/view/level/ReadRecord.h"
#include "Classes/view/level/TollViewLayer.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"

namespace {
constexpr int kZFlyingFish = 1001;  // over the white flash (1000)
constexpr int kZMaryView = 1002;
constexpr int kSlotRingFish = 74;  // catalogue entry 50 + task 24
}  // namespace

void TollViewLayer::onMaryWon(int cellScore) {
    engine::Scene* scene = getScene();
    engine::Vec2 from{568.f, 320.f};
    if (FishSpace::FishSprite* fish = m_pFishLayer->findFish(24, 0)) {
        from = fish->getPosition();
        m_pFishLayer->freeFish(24, 0);
    }
    setMaryView(true);
    if (!scene) return;
    // The fish spins into the centre, pulses and shoots up out of the screen.
    engine::Sprite* fish = marypics::FishPicture(kSlotRingFish, engine::Size{180.f, 180.f}, 0.f);
    fish->setPosition(from);
    scene->addChild(fish, kZFlyingFish);
    const float scale = fish->getScale();
    fish->runAction(engine::Sequence::create(
        {engine::Spawn::create(engine::MoveTo::create(0.5f, engine::Vec2{568.f, 320.f}),
                               engine::ScaleTo::create(0.5f, scale * 2.f),
                               engine::RotateBy::create(0.5f, 360.f)),
         engine::ScaleTo::create(0.5f, scale * 2.1f), engine::ScaleTo::create(0.5f, scale * 2.f),
         engine::EaseIn::create(engine::MoveTo::create(0.2f, engine::Vec2{568.f, 900.f}), 2.f),
         engine::CallFunc::create([this, cellScore] { ComeInMary(cellScore); }),
         engine::RemoveSelf::create()}));
}

void TollViewLayer::ComeInMary(int cell) {
    engine::Scene* scene = getScene();
    if (scene && !getMaryView()) {
        if (GameMaryView* view = GameMaryView::create(this)) {
            scene->addChild(view, kZMaryView);
            view->initCell(cell);
            view->delayFadeIn();
        }
    }
    if (scene) scene->removeChildByTag(kTagWhiteFlash);
    setViewVisiable(false);
}

GameMaryView* TollViewLayer::getMaryView() const {
    engine::Scene* scene = getScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* view = dynamic_cast<GameMaryView*>(child)) return view;
    return nullptr;
}

void TollViewLayer::onMaryResult(const void* pData, unsigned short wSize) {
    const auto result = readRecord<CMD_S_MaryResult>(pData, wSize);
    const int count = std::min<int>(result.wCount, CMD_S_MaryResult::kMaxPrize);
    GameMaryView* view = getMaryView();
    long long won = 0;
    for (int i = 0; i < count; ++i) {
        if (view) view->AddMaryPrize(result.prize[i]);
        won += result.prize[i].lWinScore;
    }
    ++m_stats.maryGames;
    m_stats.maryWon += won;
}
