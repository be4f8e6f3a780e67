/*
 * Plays by filling request structs and sending them through HeadlessGame::request, taking a result
 * of 1 as accepted. A step advances the server by one frame, buys coins first if they are short,
 * then runs the actions that fall due. The actions look at the server's state where a condition
 * applies, return false when they cannot act or are refused, and apart from finishDrag count their
 * successes in m_stats. The script's own draws all come from m_rng, so its seed decides them.
 */
#include "apps/playbot/ScriptedPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/tasks/TaskManage.h"

namespace playbot {

namespace {

// A period of 0 or less switches the action off and also keeps the modulo from dividing by zero.
// Frames count from 1, so a period of 10 first fires on frame 10, then on 20 and 30.
bool due(long long frame, int every) {
    return every > 0 && frame % every == 0;
}

// The shop's smallest product.
constexpr int32_t kProductMoney = 6;
constexpr int32_t kProductCoins = 6000;
constexpr int32_t kProductPearls = 60;

}  // namespace

ScriptedPlayer::ScriptedPlayer(HeadlessGame& game, uint32_t seed, PlayerTempo tempo)
    : m_game(game), m_rng(seed), m_tempo(tempo) {
    // Allocated once for the largest net and reused for each shot, so netSize has to stay within
    // kMaxFish.
    m_impact.resize(CMD_C_Impact::sizeFor(CMD_C_Impact::kMaxFish));
}

// Both bounds are included, and lo must not be above hi.
int ScriptedPlayer::randomInt(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(m_rng);
}

void ScriptedPlayer::step() {
    const long long f = ++m_stats.frames;
    m_game.server().Update(0);
    const UserScoreStatus& s = *m_game.server().GetUserScoreStatus();
    // The limit rises with the cannon: with lowCoins at 2000, a wCannon of 1500 makes it 3000,
    // while one of 500 leaves it at 2000.
    const long long need = std::max<long long>(m_tempo.lowCoins, 2LL * s.wCannon);
    if (s.lUserScore < need || due(f, m_tempo.purchaseEvery)) purchase();
    if (due(f, m_tempo.shotEvery)) shootAndNet();
    if (due(f, m_tempo.unlockEvery)) unlockNextCannon();
    // Shifted by half a period to stay clear of the unlocks. With both periods at 400, cannon
    // changes fall on frames 200, 600 and 1000, unlocks on 400 and 800.
    if (due(f + m_tempo.cannonEvery / 2, m_tempo.cannonEvery)) changeCannon();
    if (due(f, m_tempo.skillEvery)) buySkill();
    if (due(f, m_tempo.reliefEvery)) claimRelief();
    if (due(f, m_tempo.dragEvery)) finishDrag();
}

bool ScriptedPlayer::finishDrag() {
    FishSpace::TaskManage* tasks = m_game.server().GetTaskManage();
    if (tasks == nullptr || !tasks->LightAct()) return false;
    const CMD_C_DragFinish request{1};
    return m_game.request(SUB_C_DRAG_FINISH, &request, sizeof(request)) == 1;
}

bool ScriptedPlayer::shootAndNet() {
    FishSpace::FishesManageServer& server = m_game.server();
    CMD_C_Shot shot{};
    // Advances even when the shot is refused, so attempts have different ids until the 16-bit
    // counter wraps from 65535 to 0.
    shot.wBulletID = ++m_bullet;
    shot.wShotMulity = server.getRealCannon();
    // Gives angles from -1.0 to 1.0 in steps of 0.1.
    shot.fAngle = 0.1f * static_cast<float>(randomInt(-10, 10));
    shot.fPosX = 568.0f;
    shot.fPosY = 40.0f;
    ++m_stats.shots;
    if (m_game.request(SUB_C_SHOT, &shot, sizeof(shot)) != 1) return false;
    ++m_stats.acceptedShots;

    // The net: a few fish that still swim, as a bullet would touch them.
    const std::vector<FishSpace::FishBase*>& live = server.getVCFish();
    // The candidates are indexes into the server's list, not pointers. They hold because no
    // request or update runs between this scan and the copying below.
    m_candidates.clear();
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (live[i]->checkValid()) m_candidates.push_back(static_cast<int>(i));
    }
    std::shuffle(m_candidates.begin(), m_candidates.end(), m_rng);
    // The inner max keeps the range valid when netSize is 0 or negative. A draw of 3 with two
    // valid fish nets two, and with no valid fish the impact still goes out with a count of 0.
    const int want = randomInt(1, std::max(1, m_tempo.netSize));
    const uint16_t count = static_cast<uint16_t>(
        std::min<std::size_t>(m_candidates.size(), static_cast<std::size_t>(want)));
    for (uint16_t k = 0; k < count; ++k) {
        const FishSpace::FishBase* fish = live[static_cast<std::size_t>(m_candidates[k])];
        const int32_t key[2] = {fish->m_iFishID, static_cast<int32_t>(fish->m_iMemberIndex)};
        // Each fish takes 8 bytes behind the header, id first and member index second, so k = 2
        // starts 16 bytes past it. Copying with memcpy puts no alignment demand on the byte
        // buffer.
        std::memcpy(&m_impact[CMD_C_Impact::kHeaderSize + 8u * k], key, sizeof(key));
    }
    // The buffer is reused, and byte 4 may still be 1 from an earlier blast. Bytes 0 and 1 then
    // take the bullet, 2 and 3 the count.
    std::memset(m_impact.data(), 0, CMD_C_Impact::kHeaderSize);
    std::memcpy(&m_impact[0], &m_bullet, 2);
    std::memcpy(&m_impact[2], &count, 2);
    // Taken before the first impact, so the difference also covers fish that die in the blast.
    const long long deadBefore = m_game.view().deadMessages;
    m_game.request(SUB_C_IMPACT, m_impact.data(),
                   static_cast<unsigned short>(CMD_C_Impact::sizeFor(count)));
    ++m_stats.nets;
    // A net that touched a scope bomb keeps the shot for the blast, which the
    // view sends as a second impact with the same bullet.
    if (server.GetShotInfo(0, m_bullet) != nullptr) {
        // Only this byte changes; the bullet, count and fish go out again as they stand.
        m_impact[4] = 1;
        m_game.request(SUB_C_IMPACT, m_impact.data(),
                       static_cast<unsigned short>(CMD_C_Impact::sizeFor(count)));
    }
    m_stats.kills += m_game.view().deadMessages - deadBefore;
    return true;
}

bool ScriptedPlayer::unlockNextCannon() {
    const UserScoreStatus& s = *m_game.server().GetUserScoreStatus();
    const UnLockCannon* next = g_GlobalUnits.getNextLockCannon(s.wLockCannon);
    if (next == nullptr || next->lScorePrice <= 0) return false;
    if (FishHelper::getLevel(s.lExpression) < next->cbNeedLevel) return false;
    // The price must leave lowCoins behind: at a price of 5000 and lowCoins of 2000, the player
    // waits for 7000 coins.
    if (s.lUserScore < static_cast<long long>(next->lScorePrice) + m_tempo.lowCoins) return false;
    CMD_C_UnlockCannon request{};
    request.wCannon = next->wCannon;
    request.lScore = next->lScorePrice;
    if (m_game.request(SUB_C_UNLOCK_CANNON, &request, sizeof(request)) != 1) return false;
    ++m_stats.unlocks;
    return true;
}

bool ScriptedPlayer::changeCannon() {
    FishSpace::FishesManageServer& server = m_game.server();
    if (server.GetSkillOpen(5) || server.hostCannonChangeBlocked()) return false;
    const UserScoreStatus& s = *server.GetUserScoreStatus();
    // Keeps the order of the ladder list, so back() is the highest cannon only while that list
    // rises. One time in four a random entry is drawn instead, which can be the highest as well.
    std::vector<uint16_t> usable;
    for (const UnLockCannon& step : g_GlobalUnits.getLockCannonList()) {
        if (step.wCannon <= s.wLockCannon && step.wCannon >= server.GetSceneLowCannon() &&
            step.wCannon <= FishSpace::kTopCannonMulity) {
            usable.push_back(step.wCannon);
        }
    }
    if (usable.empty()) return false;
    // Mostly the highest unlocked cannon, sometimes a lower one.
    const uint16_t pick =
        randomInt(0, 3) == 0
            ? usable[static_cast<std::size_t>(randomInt(0, static_cast<int>(usable.size()) - 1))]
            : usable.back();
    CMD_C_ChangeCannon request{0, pick, 0};
    if (m_game.request(SUB_C_CHANGE_CANNON, &request, sizeof(request)) != 1) return false;
    ++m_stats.cannonChanges;
    return true;
}

bool ScriptedPlayer::buySkill() {
    FishSpace::FishesManageServer& server = m_game.server();
    // Skills are numbered from 1 but stored from 0, hence the k - 1 below. If the drawn skill
    // cannot be bought, no other is tried and the attempt ends until the next due frame.
    const int k = randomInt(1, FishSpace::kSkillCount);
    const SkillInfo& skill = ServerConfig::sharedCfg()->Skill[k - 1];
    if (skill.Time == 0 || server.GetSkillOpen(k)) return false;
    // The super cannon cannot take over the cannon during the double-reward
    // state or a chain lightning; the level screen does not offer it then.
    if (k == FishSpace::kSkillCount && server.hostCannonChangeBlocked()) return false;
    if (server.GetUserScoreStatus()->lUserPearl < skill.Pearl) return false;
    const CMD_C_Skill request{static_cast<uint8_t>(k)};
    if (m_game.request(SUB_C_SKILL, &request, sizeof(request)) != 1) return false;
    ++m_stats.skills;
    return true;
}

// Checks no condition of its own; the server's result alone decides whether the claim counts.
bool ScriptedPlayer::claimRelief() {
    const CMD_C_ReceiveLow request{0, 1};
    if (m_game.request(SUB_C_RECEIVE_LOW, &request, sizeof(request)) != 1) return false;
    ++m_stats.reliefs;
    return true;
}

bool ScriptedPlayer::purchase() {
    // Zeroed first, so no stray bytes are sent behind the product name, and snprintf keeps the
    // name within its field and terminated.
    CMD_C_PaySuccess request{};
    std::snprintf(request.szProduct, sizeof(request.szProduct), "%s", "coins_6");
    request.cbFlag = 1;
    request.lMoney = kProductMoney;
    request.lScore = kProductCoins;
    request.lPearl = kProductPearls;
    if (m_game.request(SUB_C_PAY_SUCCESS, &request, sizeof(request)) != 1) return false;
    ++m_stats.purchases;
    return true;
}

}  // namespace playbot
