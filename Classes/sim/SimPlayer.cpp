// The scripted player: what it sees, when it fires, how its bullets and nets
// behave, and how it books the coins the rules pay.
#include "Classes/sim/SimPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Classes/core/ServerConfig.h"
#include "Classes/core/TaskKindTraits.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/tasks/TaskManage.h"

namespace fishsim {

using FishSpace::FishBase;
using FishSpace::TaskManage;

namespace {
// Plays the game as a client would: once per server frame it moves bullets and nets, reports what
// the nets catch, answers the task events and fires at a random fish. Step drives this in a fixed
// order, while the server calls back into onDataEvent and onScoreEvent during its own frame and
// during the player's messages. A coin gain first collects in m_pendingWin and dead fish in
// m_pendingDead; BookTask then claims both for a task, or Settle books them by fish. Callbacks
// send nothing themselves but set flags or schedule an answer for a later frame.
constexpr float kFrameMove = kBulletSpeed * kFrameSeconds;
// Frames last 25 ms, so this is 1.5 s in all.
constexpr int kDragFrames = 60;           // strike delay 1 s, then the pull
constexpr int kDoubleChargeFrames = 120;  // fish flies in, text, cannon change
constexpr int kDoubleReachFrames = 80;
constexpr int kTideFrames = 112;     // 2.8 s sweep
constexpr int kLevelUpFrames = 120;  // popup until the gift is credited
// The sweep starts at x = 1363.2 and travels 1590.4 to the left, so it ends at -227.2, beyond the
// left edge.
constexpr float kTideStartX = 1136.0f + 1136.0f / 5.0f;
constexpr float kTideTravel = 1136.0f + 2.0f * 1136.0f / 5.0f;
constexpr float kLowestTouch = 60.0f;  // touches nearer the bottom do not fire
// Picture widths of the nets (ordinary and super cannon) and of the bullets.
constexpr float kNetWidth = 110.0f;
constexpr float kSuperNetWidth = 140.0f;

// Packs both numbers into one key, the id in the upper half: id 3, member 2 gives 3 * 2^32 + 2.
// The unsigned cast keeps a negative member from spilling into the id.
long long Key(int32_t id, int32_t member) {
    return (static_cast<long long>(id) << 32) ^ static_cast<uint32_t>(member);
}

// Tasks the fish layer draws as a fish of their own (id = task, member 0),
// and the catalogue type that gives the picture its circles.
int TaskSpriteType(int t, const uint8_t* types) {
    // A result of 0 means the task has no picture to hit, and the caller then adds no sprite.
    switch (FishSpace::TaskTraitsOf(t).picture) {
        case FishSpace::TaskPicture::kSingle:
            return FishSpace::kTaskPictureEntryBase + t;
        case FishSpace::TaskPicture::kCopies:
        case FishSpace::TaskPicture::kComposite:
        case FishSpace::TaskPicture::kBoss:
            return types[0];
        default:
            return 0;
    }
}

// Probe radius of the bullet picture of a barrel count (2, 3, 4 barrels).
float BulletRadius(int barrels) {
    // Two barrels or fewer give a width of 24, three give 30, four or more 36.
    const float width = barrels >= 4 ? 36.0f : barrels == 3 ? 30.0f : 24.0f;
    return static_cast<float>(ProbeRadius(width, 1.0f));
}
}  // namespace

// A shot interval below one frame is raised to 1. The bonus player shares the server and the
// result, so its bookings land in the same totals.
SimPlayer::SimPlayer(FishSpace::FishesManageServer& server, SimResult& result, long seed,
                     int fireFrames)
    : m_server(server),
      m_result(result),
      m_fireFrames(std::max(1, fireFrames)),
      m_bonus(server, result, seed) {
    // A private generator state derived from the seed (never the server's).
    const unsigned long s = static_cast<unsigned long>(seed) * 2654435761UL + 12345UL;
    // nrand48 works on these three words alone, so drawing a fish does not shift any other random
    // sequence.
    m_rng[0] = static_cast<unsigned short>(0x330E);
    m_rng[1] = static_cast<unsigned short>(s & 0xFFFF);
    m_rng[2] = static_cast<unsigned short>((s >> 16) & 0xFFFF);
    // Sized once for the largest report; SendImpact refills it for each message.
    m_impact.resize(sizeof(CMD_C_Impact));
    m_keys.reserve(CMD_C_Impact::kMaxFish);
}

// Has to run before the first score event: later coins and pearls are booked as differences from
// these balances, and level-ups as steps above this level.
void SimPlayer::SitDown() {
    const UserScoreStatus& s = *m_server.GetUserScoreStatus();
    m_lastCoins = s.lUserScore;
    m_lastPearls = s.lUserPearl;
    m_shownLevel = FishHelper::getLevel(s.lExpression);
    m_bigLife = ServerConfig::share()->getBigFishCfg()->BigFishLife;
    // A threshold of 0 or less would put every fish in the big class.
    if (m_bigLife <= 0) m_bigLife = 40;
}

// Returns 0 to bound - 1, and 0 for a bound of 0, which would otherwise divide by zero.
uint32_t SimPlayer::Draw(uint32_t bound) {
    return bound == 0 ? 0 : static_cast<uint32_t>(nrand48(m_rng)) % bound;
}

// With a threshold of 40, a life of 9 is small, 10 and 39 are medium and 40 is big. The big test
// comes first, so it also decides when the threshold is below 10.
int SimPlayer::ClassOf(int life) const {
    if (life >= m_bigLife) return kClassBig;
    return life >= 10 ? kClassMedium : kClassSmall;
}

bool SimPlayer::Hidden(int32_t id, int32_t member) const {
    return !m_hidden.empty() && m_hidden.count(Key(id, member)) != 0;
}

// Counts from the current frame: 60 frames scheduled in frame 100 run in frame 160.
void SimPlayer::Schedule(int frames, DueKind kind, int value) {
    m_due.push_back({m_frame + frames, kind, value});
}

// With `fire` false no new shot goes out, but bullets, nets and scheduled answers still run to
// their end.
void SimPlayer::Step(bool fire) {
    ++m_frame;
    Settle();  // what the server frame paid (chain strikes, timers)
    RunDue();
    if (m_maryDue) PlayMary();
    m_bonus.step(m_frame);
    // The answers above may have changed which fish are there, so the targets are gathered after
    // them and before anything is tested for a hit.
    BuildTargets();
    // Comes before the nets, so a net opened in this frame is already tested in it.
    FlyBullets();
    CheckNets();
    CheckLevelUp();
    if (fire) TryFire();
}

void SimPlayer::RunDue() {
    // Uses an index because handling an entry can append to m_due, which would invalidate
    // iterators. After an erase the index stays, since the next entry has moved into its place.
    for (size_t i = 0; i < m_due.size();) {
        if (m_due[i].frame > m_frame) {
            ++i;
            continue;
        }
        // A copy, because the entry is erased before it is handled.
        const Due due = m_due[i];
        m_due.erase(m_due.begin() + static_cast<long>(i));
        switch (due.kind) {
            case kDueDragFinish: {
                CMD_C_DragFinish drag{1};
                m_server.OnGameNetMessage(SUB_C_DRAG_FINISH, &drag, sizeof(drag), 0);
                break;
            }
            case kDueDoubleStart:
                m_server.OnGameNetMessage(SUB_C_DOUBLE_START, nullptr, 0, 0);
                break;
            case kDueTideOver:
                m_tideFrame = -1;
                m_server.OnGameNetMessage(SUB_C_TIDE_OVER, nullptr, 0, 0);
                // Fish hidden by the tide count as targets again from here on, if they still
                // exist.
                m_hidden.clear();
                break;
            case kDueLevelGift: {
                // Level 1 is entry 0 of the gift tables; the clamp keeps the index inside them.
                const int level = std::clamp(due.value, 1, FishHelper::kLevelCount);
                const SysCfg* cfg = ServerConfig::sharedCfg();
                long long coins = cfg->LevelUpGold1[level - 1];
                long long pearls = cfg->LevelUpPearl1[level - 1];
                // While this is set, onScoreEvent books gains as gifts and not as winnings.
                m_inGift = true;
                m_server.addUserInfo(coins, pearls);
                m_inGift = false;
                // Lets TryFire shoot again and CheckLevelUp look for the next level.
                m_levelUpPending = false;
                m_shownLevel = due.value;
                ++m_result.levelUps;
                break;
            }
        }
        // Settles after each answer, so coins it brought don't get mixed with those of the next
        // one.
        Settle();
    }
}

// Rebuilds the list of everything a bullet or net can touch: the server's fish first, then the
// tasks drawn as a fish of their own. Existing records are overwritten in place, so references
// into m_targets don't hold across a call.
void SimPlayer::BuildTargets() {
    size_t n = 0;
    auto next = [&]() -> SimTarget& {
        if (n == m_targets.size()) m_targets.emplace_back();
        return m_targets[n++];
    };
    // Right edge of what can still be hit. Without a tide it lies far beyond any fish; 56 frames
    // into the 112 it is 1363.2 - 795.2 + 50 = 618.
    const float tideX =
        m_tideFrame < 0
            ? 1e9f
            : kTideStartX -
                  kTideTravel * std::min(1.0f, static_cast<float>(m_frame - m_tideFrame) /
                                                   static_cast<float>(kTideFrames)) +
                  50.0f;
    TaskManage* tasks = m_server.GetTaskManage();
    for (FishBase* f : m_server.getVCFish()) {
        if (!f->checkValid() || Hidden(f->m_iFishID, f->m_iMemberIndex)) continue;
        int x = 0, y = 0;
        const FishSpace::TrackPoint* pt = f->m_track.GetCurrentPoint();
        if (pt == nullptr || !f->GetPosition(x, y)) continue;
        if (static_cast<float>(x) >= tideX) {
            // Remembered until the tide is over, so a fish that was swept once does not come back
            // if it gets ahead of the front.
            m_hidden.insert(Key(f->m_iFishID, f->m_iMemberIndex));
            continue;
        }
        SimTarget& t = next();
        t.fishId = f->m_iFishID;
        t.member = f->m_iMemberIndex;
        t.type = f->m_iFishType;
        t.life = f->m_iLife;
        // Catches of task fish are booked under the task class, whatever their life.
        t.task = tasks != nullptr && tasks->CheckTaskFish(f->m_iFishID);
        t.pos = {static_cast<float>(x), static_cast<float>(y)};
        PlaceCircles(t, f->m_vcPoint, static_cast<float>(pt->angle + 180.0));
    }
    if (tasks != nullptr) {
        for (const TaskSprite& s : m_taskSprites) {
            const FishSpace::TaskSlot& slot = tasks->GetSlot(s.task);
            const FishSpace::TrackPoint* pt = slot.track.GetCurrentPoint();
            const FishSpace::SingleFishInfo* info = FishSpace::FishConfInfo::GetFishInfo(s.type);
            // The sprite stays listed while its task is inactive or has no position; it is skipped
            // for this frame.
            if (slot.bActive == 0 || pt == nullptr || info == nullptr) continue;
            if (static_cast<float>(pt->x) >= tideX) continue;
            SimTarget& t = next();
            // The task number stands in for the fish id, with member 0, which is how a hit on the
            // sprite is reported to the server.
            t.fishId = s.task;
            t.member = 0;
            t.type = s.type;
            t.life = 0;
            t.task = true;
            t.pos = {static_cast<float>(pt->x), static_cast<float>(pt->y)};
            PlaceCircles(t, info->m_vcPoint, static_cast<float>(pt->angle + 180.0));
        }
    }
    // Keep the records (and their circle buffers) for the next frame.
    m_targets.resize(n);
}

// A bullet flies until it touches a target; there is no time limit. It then gives way to a net
// with the same id and cost.
void SimPlayer::FlyBullets() {
    for (size_t i = 0; i < m_bullets.size();) {
        Bullet& b = m_bullets[i];
        b.flight.Advance(kFrameMove);
        if (FirstTouched(m_targets, b.flight.pos, m_bulletRadius) < 0) {
            ++i;
            continue;
        }
        NetGroup net;
        net.id = b.id;
        net.cost = b.cost;
        net.width = b.cost >= FishSpace::kSuperCannonMulity ? kSuperNetWidth : kNetWidth;
        // The centres depend on the barrel count of the cannon that fired, taken from the bullet's
        // cost, so a later change of cannon has no effect.
        NetCentres(b.flight.pos, b.flight.angle, FishHelper::getPipeCount(b.cost), net.centres);
        m_nets.push_back(std::move(net));
        m_bullets.erase(m_bullets.begin() + static_cast<long>(i));
    }
}

// A net reports one catch, on the first frame in which it covers a target, and is then gone. One
// that catches nothing expires, so its cost goes either to the classes or to betUnattributed.
void SimPlayer::CheckNets() {
    for (size_t i = 0; i < m_nets.size();) {
        NetGroup& net = m_nets[i];
        const float radius = static_cast<float>(ProbeRadius(net.width, NetScale(net.age)));
        if (NetSelection(m_targets, net.centres, radius, m_keys) > 0) {
            // Copied because the erase below ends the life of `net`, while its id and cost are
            // still needed.
            const NetGroup done = net;
            m_nets.erase(m_nets.begin() + static_cast<long>(i));
            // The shot's cost is shared among the entries of its net.
            const double share =
                static_cast<double>(done.cost) / static_cast<double>(m_keys.size());
            for (const CMD_FishKey& k : m_keys) {
                const auto it =
                    std::find_if(m_targets.begin(), m_targets.end(), [&](const SimTarget& t) {
                        return t.fishId == k.iFishID && t.member == k.iMemberIndex;
                    });
                // With a cost of 10 and 4 entries, each adds 2.5 to its class. Life is read from
                // the target list here, before the report can kill the fish.
                const int c = (it == m_targets.end() || it->task) ? kClassTask : ClassOf(it->life);
                m_result.classes[c].bet += share;
                ++m_result.classes[c].entries;
            }
            SendImpact(done, m_keys, 0);
            // A bomb fish in the net: its blast follows as a second report.
            const auto bomb = std::find_if(m_targets.begin(), m_targets.end(),
                                           [](const SimTarget& t) { return t.fishId == 0; });
            // Fish id 0 marks the bomb. It has to be among the caught keys, not just on screen.
            const bool bombHit = std::any_of(m_keys.begin(), m_keys.end(),
                                             [](const CMD_FishKey& k) { return k.iFishID == 0; });
            if (bombHit && bomb != m_targets.end()) {
                // BuildTargets overwrites the list that `bomb` points into, so the blast's centre
                // is copied first.
                const SimTarget bombCopy = *bomb;
                BuildTargets();  // the first report may have killed fish
                ScopeSelection(m_targets, bombCopy, m_keys);
                // Carries the same bullet id with scope 1. The cost was already shared out above,
                // so the blast adds no bet.
                SendImpact(done, m_keys, 1);
            }
            // Keeps the remaining nets from catching fish this report killed. The index stays, as
            // the next net has moved into this place.
            BuildTargets();
            continue;
        }
        net.age += kFrameSeconds;
        if (net.age >= kNetOpenSeconds) {
            m_result.betUnattributed += net.cost;
            ++m_result.emptyNets;
            m_nets.erase(m_nets.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

// The message holds the bullet id at byte 0, the count at 2, the scope at 4 and the keys from 8
// on. The keys have to fit the buffer sized in the constructor.
void SimPlayer::SendImpact(const NetGroup& net, const std::vector<CMD_FishKey>& keys,
                           uint8_t scope) {
    const uint16_t count = static_cast<uint16_t>(keys.size());
    // Clears the header first, so the bytes that no field fills don't carry over from an earlier
    // report.
    std::memset(m_impact.data(), 0, CMD_C_Impact::kHeaderSize);
    std::memcpy(&m_impact[0], &net.id, 2);
    std::memcpy(&m_impact[2], &count, 2);
    m_impact[4] = scope;
    if (count > 0) std::memcpy(&m_impact[8], keys.data(), sizeof(CMD_FishKey) * count);
    ++m_result.impacts;
    m_server.OnGameNetMessage(SUB_C_IMPACT, m_impact.data(),
                              static_cast<unsigned short>(CMD_C_Impact::sizeFor(count)), 0);
    Settle();
    if (m_maryDue) PlayMary();
}

void SimPlayer::PlayMary() {
    // Cleared before sending, so one finished task starts one game even if the call triggers
    // further events.
    m_maryDue = false;
    m_server.OnGameNetMessage(SUB_C_MARY_COME, nullptr, 0, 0);
    Settle();
}

void SimPlayer::BookMary(const void* data, unsigned short size) {
    if (size < sizeof(CMD_S_MaryResult)) return;
    CMD_S_MaryResult r;
    std::memcpy(&r, data, sizeof r);
    // Limited to the size of the prize array, whatever count the message gives.
    const int count = std::min<int>(r.wCount, CMD_S_MaryResult::kMaxPrize);
    long long total = 0;
    for (int i = 0; i < count; ++i) total += r.prize[i].lWinScore;
    ++m_result.mary.games;
    m_result.mary.rounds += count;
    const SysCfg* cfg = ServerConfig::sharedCfg();
    const int exitType = cfg->FishType[6];
    if (count > 0) {
        // Cells are numbered from 60: index 63 is position 3 of the 20. A last prize on a cell of
        // the exit type means the game ended there.
        const int cell = r.prize[count - 1].wCellIndex - 60;
        if (cell >= 0 && cell < 20 && cfg->FishPosition[cell] == exitType) ++m_result.mary.exits;
    }
    // The credit came just before this notification: it is the game's.
    m_result.mary.won += total;
    m_result.tasks[FishSpace::TASK_MARY].won += total;
    m_result.classes[kClassTask].won += total;
    // Takes the game's coins out of the open sum, or Settle would count them again as
    // unattributed. m_result.won already has them from onScoreEvent.
    m_pendingWin -= total;
}

void SimPlayer::TryFire() {
    // Holds fire during a chain-light task, while a level gift is due and while the cannon
    // changes.
    if (m_light || m_levelUpPending || m_frame < m_noFireUntil) return;
    if (m_frame - m_lastFire < m_fireFrames) return;
    // A person taps on a fish: pick one of those well above the cannon.
    size_t candidates = 0;
    // Counts first and picks in a second pass, so no list is needed. Both passes have to apply the
    // same condition, or the drawn number would point at the wrong fish.
    for (const SimTarget& t : m_targets) {
        if (t.pos.y > kLowestTouch && t.pos.x >= 0 && t.pos.x <= kFieldWidth &&
            t.pos.y <= kFieldHeight)
            ++candidates;
    }
    if (candidates == 0) return;
    uint32_t pick = Draw(static_cast<uint32_t>(candidates));
    const SimTarget* aim = nullptr;
    for (const SimTarget& t : m_targets) {
        if (!(t.pos.y > kLowestTouch && t.pos.x >= 0 && t.pos.x <= kFieldWidth &&
              t.pos.y <= kFieldHeight))
            continue;
        // Counts down over the candidates: a draw of 2 skips two and takes the third.
        if (pick-- == 0) {
            aim = &t;
            break;
        }
    }
    if (aim == nullptr) return;
    // Set before the server answers, so a refused shot also waits for the full interval.
    m_lastFire = m_frame;
    CMD_C_Shot shot{};
    shot.wBulletID = ++m_bulletId;
    shot.wShotMulity = m_server.getRealCannon();
    shot.fAngle = AimAngle({kCannonX, kCannonY}, aim->pos);
    shot.fPosX = kCannonX;
    shot.fPosY = kCannonY;
    // A return of 0 is a refusal. The bullet itself is created when the server's shot notification
    // arrives, not here.
    if (m_server.OnGameNetMessage(SUB_C_SHOT, &shot, sizeof(shot), 0) == 0) ++m_result.refused;
    Settle();
}

void SimPlayer::CheckLevelUp() {
    // The gift comes 120 frames later; without this check each frame until then would schedule
    // another.
    if (m_levelUpPending) return;
    const int level = FishHelper::getLevel(m_server.GetUserScoreStatus()->lExpression);
    if (level <= m_shownLevel) return;
    m_levelUpPending = true;
    Schedule(kLevelUpFrames, kDueLevelGift, level);
}

// Runs inside a server call. The bonus player sees each notification first and keeps its own.
// Messages shorter than their record are dropped, and records are copied out because the data need
// not be aligned.
void SimPlayer::onDataEvent(unsigned short sub, const void* data, unsigned short size) {
    if (m_bonus.onEvent(sub, data, size)) return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    switch (sub) {
        case SUB_S_SHOT: {
            if (size < sizeof(CMD_C_Shot)) return;
            CMD_C_Shot shot;
            std::memcpy(&shot, data, sizeof(shot));
            Bullet b;
            b.id = shot.wBulletID;
            b.cost = shot.wShotMulity;
            b.dbl = shot.cbDouble != 0;
            b.flight.Launch({kCannonX, kCannonY}, shot.fAngle);
            m_bulletRadius = BulletRadius(FishHelper::getPipeCount(shot.wShotMulity));
            m_bullets.push_back(b);
            // Shots and bets are counted from the server's notification, so refused shots don't
            // enter the return.
            ++m_result.shots;
            m_result.bet += shot.wShotMulity;
            return;
        }
        case SUB_S_FISH_DEAD: {
            if (size < CMD_S_FishDead::kHeaderSize) return;
            int32_t win = 0;
            uint16_t count = 0;
            std::memcpy(&win, bytes + 8, 4);
            std::memcpy(&count, bytes + 12, 2);
            // Limits the count to the 8-byte keys that really follow the header.
            count = static_cast<uint16_t>(
                std::min<unsigned>(count, (size - CMD_S_FishDead::kHeaderSize) / 8));
            // Entries before this index belong to earlier lists and keep the win they were given.
            const size_t first = m_pendingDead.size();
            long long lifeSum = 0;
            for (unsigned k = 0; k < count; ++k) {
                CMD_FishKey key;
                std::memcpy(&key, bytes + CMD_S_FishDead::kHeaderSize + 8 * k, sizeof(key));
                const FishBase* f = m_server.GetFishInfo(key.iFishID, key.iMemberIndex);
                DeadFish d;
                if (f != nullptr) {
                    d.type = f->m_iFishType;
                    d.life = f->m_iLife;
                }
                lifeSum += d.life;
                m_pendingDead.push_back(d);
            }
            // Every fish of one list paid its multiple times the same cannon.
            const long long per = lifeSum > 0 ? win / lifeSum : 0;
            // A win of 300 for lives 10 and 20 makes 10 per life, so 100 and 200. Any remainder of
            // the division ends up as unattributed in Settle.
            for (size_t i = first; i < m_pendingDead.size(); ++i) {
                m_pendingDead[i].win = per * m_pendingDead[i].life;
            }
            return;
        }
        case SUB_S_TASK_APPEAR:
        case SUB_S_TASK_FINISH:
        case SUB_S_TASK_TIMEUP: {
            if (size < sizeof(CMD_S_TaskAppear)) return;
            CMD_S_TaskAppear rec;
            std::memcpy(&rec, data, sizeof(rec));
            const int t = rec.cbTaskID;
            auto drop = [&]() {
                m_taskSprites.erase(
                    std::remove_if(m_taskSprites.begin(), m_taskSprites.end(),
                                   [t](const TaskSprite& s) { return s.task == t; }),
                    m_taskSprites.end());
            };
            if (sub == SUB_S_TASK_APPEAR) {
                ++m_result.tasks[t].appear;
                if (t == FishSpace::TASK_CHAIN_LIGHT) m_light = true;
                const int type = TaskSpriteType(t, rec.cbFishType);
                if (type > 0 && rec.iTrackID > 0) {
                    // Removes an older sprite of the same task, so a task has one at most.
                    drop();
                    m_taskSprites.push_back({t, type});
                }
            } else if (sub == SUB_S_TASK_FINISH) {
                ++m_result.tasks[t].finish;
                // Coins and dead fish still open at this moment belong to the finished task, so
                // they are claimed before Settle can book them one by one.
                BookTask(t);
                drop();
                // Only noted here; the request goes out after the current server call, from
                // SendImpact or Step.
                if (t == FishSpace::TASK_MARY) m_maryDue = true;
                if (t == FishSpace::TASK_CHAIN_LIGHT) m_light = false;
                if (t == FishSpace::TASK_DOUBLE) {
                    // The fish flies into the cannon; no shot until it has changed.
                    m_noFireUntil = m_frame + kDoubleChargeFrames;
                    Schedule(kDoubleChargeFrames, kDueDoubleStart);
                } else if (rec.cbDoubleStart == 1) {
                    Schedule(kDoubleReachFrames, kDueDoubleStart);
                }
            } else {
                drop();
            }
            return;
        }
        case SUB_S_TASK_FISH: {
            if (size < sizeof(CMD_S_TaskFish)) return;
            CMD_S_TaskFish rec;
            std::memcpy(&rec, data, sizeof(rec));
            if (rec.cbKind != FishSpace::kTaskFishChainStruck) return;
            const FishBase* f = m_server.GetFishInfo(rec.iFishID, rec.iMemberIndex);
            if (f != nullptr) ++m_result.killsByType[f->m_iFishType].kills;
            BookTask(FishSpace::TASK_CHAIN_LIGHT);
            // Each struck fish is answered 1.5 s later by a drag-finish message.
            Schedule(kDragFrames, kDueDragFinish);
            return;
        }
        case SUB_S_MARY_RESULT:
            BookMary(data, size);
            return;
        case SUB_S_TIDE: {
            if (size < 2) return;
            // A first byte other than 0 hides the fish on screen at once; 0 starts the sweep,
            // which ends 112 frames later.
            if (bytes[0] != 0) {
                // Every fish on screen hurries off along its path.
                for (const FishBase* f : m_server.getVCFish())
                    m_hidden.insert(Key(f->m_iFishID, f->m_iMemberIndex));
            } else {
                m_tideFrame = m_frame;
                Schedule(kTideFrames, kDueTideOver);
            }
            return;
        }
        default:
            return;
    }
}

void SimPlayer::BookTask(int task) {
    // A task's win display: the golden-toad offer may come with it.
    if (m_pendingWin > 0) m_bonus.onWinShown(m_pendingWin, m_server.getRealCannon(), m_frame);
    // The whole open sum goes to the task, and emptying both stores below keeps Settle from
    // booking it again.
    m_result.tasks[task].won += m_pendingWin;
    m_result.classes[kClassTask].won += m_pendingWin;
    // The fish a task event killed count as the task class's kills.
    m_result.classes[kClassTask].kills += static_cast<long long>(m_pendingDead.size());
    for (const DeadFish& d : m_pendingDead) ++m_result.killsByType[d.type].kills;
    m_pendingWin = 0;
    m_pendingDead.clear();
}

// Books each dead fish under its class, type and life, and leaves the rest as unattributed: 300
// open coins and fish worth 100 and 190 leave 10. Called after server messages so that coins don't
// drift into the next event.
void SimPlayer::Settle() {
    for (const DeadFish& d : m_pendingDead) {
        ClassStat& c = m_result.classes[ClassOf(d.life)];
        c.won += d.win;
        ++c.kills;
        KillStat& byType = m_result.killsByType[d.type];
        ++byType.kills;
        byType.won += d.win;
        KillStat& byMulity = m_result.killsByMulity[d.life];
        ++byMulity.kills;
        byMulity.won += d.win;
        m_pendingWin -= d.win;
        // An ordinary fish above multiple 99 shows the big win display.
        if (d.life > 99) m_bonus.onWinShown(d.win, m_server.getRealCannon(), m_frame);
    }
    m_pendingDead.clear();
    if (m_pendingWin != 0) m_result.wonUnattributed += m_pendingWin;
    m_pendingWin = 0;
}

// The event carries balances, so the change is the difference from the last one. A loss outside a
// bonus game is not booked here, because the cost of a shot is counted when its notification
// arrives.
void SimPlayer::onScoreEvent(ChangeScore* score) {
    const int64_t coins = score->lScore - m_lastCoins;
    const int64_t pearls = score->lPearl - m_lastPearls;
    m_lastCoins = score->lScore;
    m_lastPearls = score->lPearl;
    if (m_bonus.active()) {
        // A bonus game's coins, signed: they are part of the return.
        m_bonus.book(coins);
        m_result.won += coins;
        if (pearls > 0) m_result.pearlsWon += pearls;
        return;
    }
    if (coins > 0) {
        if (m_inGift) {
            m_result.gifts += coins;
        } else {
            m_result.won += coins;
            // Kept open until a notification tells which fish or task the coins came from.
            m_pendingWin += coins;
            m_result.largestWin = std::max<long long>(m_result.largestWin, coins);
        }
    }
    if (pearls > 0) (m_inGift ? m_result.pearlsGift : m_result.pearlsWon) += pearls;
}

// Forgets a removed fish, so a later one with the same id and member is not hidden by mistake.
void SimPlayer::freeFish(FishBase* f) {
    if (!m_hidden.empty()) m_hidden.erase(Key(f->m_iFishID, f->m_iMemberIndex));
}

}  // namespace fishsim
