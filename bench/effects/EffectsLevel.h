// Level 1 on the shipped content, as the logo and loading screens start it,
// with helpers that stage catches on the level screen: a net of the cannon's
// multiple over a fish, the server's score event, then the catch result.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishWorld.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/BulletSprite.h"
#include "Classes/view/level/LevelAutoplay.h"
#include "Classes/view/level/NetLayer.h"
#include "Classes/view/level/TollViewLayer.h"
#include "bench/support/LevelStartup.h"
#include "engine/core/Core.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace effectsbench {

constexpr float kFrame = 1.f / 60.f;

class Level {
public:
    explicit Level(const char* dataName)
        : m_data(std::filesystem::temp_directory_path() / dataName),
          m_level(fishbench::startLevelOne(m_data)) {}
    ~Level() { fishbench::endLevel(m_data); }

    void frame(bool firing) {
        m_time += kFrame;
        if (firing) m_bot.step(m_level, m_time);
        engine::Director::getInstance().stepFrame(kFrame);
    }
    void frames(float seconds, bool firing = false) {
        for (float t = 0.f; t < seconds; t += kFrame) frame(firing);
    }

    // A swimming fish of the level on screen with an ordinary identifier
    // (the level plays on for up to 20 s until there is one), or null.
    FishSpace::FishSprite* someFish(std::size_t skip = 0) {
        for (int tries = 0; tries < 1200; ++tries) {
            std::size_t left = skip;
            for (const auto& f : m_level->getFishLayer()->getActiveFish()) {
                if (!f->checkValid() || f->m_iFishID < 256) continue;
                const engine::Vec2 p = f->getPosition();
                if (p.x < 120.f || p.x > 1016.f || p.y < 180.f || p.y > 560.f) continue;
                if (left-- == 0) return f.get();
            }
            frame(false);
        }
        return nullptr;
    }

    // Shows a catch of `fish` (paying multiple x fish multiple x (double ? 2 : 1))
    // with a net of shot `id` at the fish.
    void catchFish(FishSpace::FishSprite* fish, uint16_t id, uint16_t multiple, int fishMultiple,
                   bool bDouble = false) {
        if (!fish) return;
        fish->m_iLife = fishMultiple;
        CMD_C_Shot shot{};
        shot.wBulletID = id;
        shot.wShotMulity = multiple;
        shot.cbDouble = bDouble ? 1 : 0;
        shot.fPosX = 568.f;
        shot.fPosY = 50.f;
        m_level->onDataEvent(SUB_S_SHOT, &shot, sizeof shot);
        BulletSprite* bullet = m_level->getBulletLayer()->findBullet(id);
        if (!bullet) return;
        bullet->setPosition(fish->getPosition());
        m_level->getNetLayer()->bulletHit(bullet);
        m_level->getBulletLayer()->freeObject(bullet, true);  // it has opened its net
        const long long win = static_cast<long long>(multiple) * fishMultiple * (bDouble ? 2 : 1);
        auto* status = m_level->getServer()->GetUserScoreStatus();
        status->lUserScore += win;
        ChangeScore score{status->lUserScore, status->lUserPearl, status->lExpression};
        m_level->onScoreEvent(&score);
        unsigned char bytes[CMD_S_FishDead::kHeaderSize + sizeof(CMD_FishKey)] = {0};
        CMD_S_FishDead dead{};
        dead.wBulletID = id;
        dead.lWinScore = static_cast<int32_t>(win);
        dead.wDeadCount = 1;
        std::memcpy(bytes, &dead, CMD_S_FishDead::kHeaderSize);
        const CMD_FishKey key{fish->m_iFishID, fish->m_iMemberIndex};
        std::memcpy(bytes + CMD_S_FishDead::kHeaderSize, &key, sizeof key);
        m_level->onDataEvent(SUB_S_FISH_DEAD, bytes, sizeof bytes);
    }

    TollViewLayer* level() const { return m_level; }

private:
    std::filesystem::path m_data;
    TollViewLayer* m_level = nullptr;
    LevelAutoplay m_bot{5};
    double m_time = 0;
};

}  // namespace effectsbench
