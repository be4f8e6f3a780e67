// A scripted player for a whole level with its tasks, and what each task
// kind did meanwhile.
//
// Every 10 frames (250 ms) it fires at the current cannon and nets, three
// times in four, one task fish it has been shown (own-path task fish after their
// 106, carriers, shoal fish, chain starters) together with one or two live
// ordinary fish, otherwise ordinary fish only. It answers a net on the
// scope bomb with the blast, each chain strike with a drag one second later
// and each double-reward start with request 107. It attaches itself as the
// server's view; used by the level-run test and by task_level_run.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/ServerRand.h"
#include "Classes/fishworld/FishBase.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/tasks/TaskManage.h"
#include "support/ViewStubs.h"

namespace tasktest {

// A "task.conf" section that opens all 26 tasks with the shipped defaults
// (task 9 included, every 300 s).
inline std::string AllTasksConf(int level) {
    // The section is named after the level passed in, so the text opens the tasks for that one
    // level only.
    return "[" + std::to_string(level) +
           "]\nopen=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25\n"
           "time0=90\nrate0=25\ntime1=45\nrate1=0\nfish1=1,2,3,4,5\ntime2=150\nrate2=20\n"
           "time3=60\nrate3=0\nfish3=6,7,8,9\ntime4=120\nrate4=25\nfish4=6,7,8,9,10\n"
           "time5=300\nrate5=15\ntime6=600\nrate6=0\nfish6=26\ntime7=60\nrate7=40\n"
           "time8=0\nrate8=5\nfish8=9,10,11,12,13,14\ntime9=300\nrate9=0\n"
           "time10=75\nrate10=0\nfish10=5,6,7,8\ntime11=420\nrate11=0\nfish11=24\n"
           "time12=480\nrate12=0\nfish12=22,23\ntime13=300\nrate13=0\nfish13=21\n"
           "time14=90\nrate14=0\nfish14=10,11,12\ntime15=90\nrate15=0\nfish15=8,9,10\n"
           "time16=150\nrate16=0\nfish16=11,12,13,14\ntime17=20\nrate17=0\n"
           "fish17=3,4,5,6,7,8,9,10\ntime18=360\nrate18=0\nfish18=2,3,4,5,6\n"
           "time19=540\nrate19=0\nfish19=23\ntime20=120\nrate20=0\nfish20=12,13,14,15\n"
           "time21=120\nrate21=0\nfish21=9,10,11,12\ntime22=150\nrate22=0\n"
           "fish22=17,10,11,12,13\ntime23=600\nrate23=0\nfish23=25\ntime24=240\nrate24=10\n"
           "time25=360\nrate25=0\nfish25=27\n";
}

// The tally of one task id. `runs` comes from polling the slot and the other fields from
// notifications, so the two sources can disagree, for instance when a slot opens and closes again
// between two polls.
struct TaskKindCount {
    int runs = 0;        // activations seen (slot went active)
    int appear = 0;      // 106
    int finish = 0;      // 107
    int timeup = 0;      // 109
    int notice = 0;      // 111
    long long paid = 0;  // sum of the finish wins (pearls for 7, the cell score for 24)
};

// The server is handed raw pointers to this object, and queued actions capture `this`, so the
// player must stay at one address and outlive the server's use of it as the view.
class TaskLevelRun : public fishtest::FishCallbackStub, public fishtest::DataSinkStub {
public:
    static constexpr int kFramesPerShot = 10;

    explicit TaskLevelRun(FishSpace::FishesManageServer* server) : m_server(server) {
        m_tasks = server->GetTaskManage();
        server->Init(this, this);
        // Slots that are already active are recorded as such, so the first poll doesn't count them
        // as new runs.
        for (int t = 0; t < FishSpace::kTaskCount; ++t)
            m_wasActive[t] = m_tasks->GetSlot(t).bActive;
    }

    // One server frame, the player's shot every tenth, and the counts.
    void Frame() {
        // The server moves first, so a slot it activates is counted before a deferred answer can
        // change it again. The shot comes last and can aim at what this frame has just shown.
        m_server->Update(0);
        Poll();
        RunDeferred();
        if (++m_frame % kFramesPerShot == 0) ShotAndNet();
    }
    void Run(int frames, const std::function<void(int)>& perFrame = {}) {
        // The callback gets an index that restarts at 0 with each `Run`, not the player's own
        // frame count, and it runs before the server's step.
        for (int i = 0; i < frames; ++i) {
            if (perFrame) perFrame(i);
            Frame();
        }
    }

    // `t` is not checked and must lie in 0..kTaskCount - 1.
    const TaskKindCount& Count(int t) const { return m_count[t]; }
    long long Shots() const { return m_shots; }
    long long DoubleStates() const { return m_doubleStates; }

    void Print(FILE* out, const char* title) const {
        // Indexed by task id. A name missing at the end would leave a null pointer for the %s
        // below, so the list has to grow together with kTaskCount.
        static const char* kNames[FishSpace::kTaskCount] = {
            "scope bomb",       "shoal",          "double-reward fish",
            "formation of 3",   "same-kind bomb", "screen bomb",
            "super boss",       "treasure chest", "chest triggers",
            "plain task fish",  "formation of 4", "growing boss",
            "big boss",         "small boss",     "formation of 3",
            "formation of 4",   "two-kind sweep", "chain lightning",
            "pirate ship",      "big boss",       "formation (list)",
            "formation (list)", "formation of 5", "random boss",
            "slot-ring fish",   "golden toad"};
        std::fprintf(out, "%s\n", title);
        std::fprintf(out,
                     "| id | kind | runs | 106 appear | 107 finish | 109 time-up | 111 notice "
                     "| paid |\n|---|---|---|---|---|---|---|---|\n");
        for (int t = 0; t < FishSpace::kTaskCount; ++t) {
            const TaskKindCount& c = m_count[t];
            std::fprintf(out, "| %d | %s | %d | %d | %d | %d | %d | %lld |\n", t, kNames[t], c.runs,
                         c.appear, c.finish, c.timeup, c.notice, c.paid);
        }
        std::fprintf(out, "shots %lld, double-reward states %lld\n", m_shots, m_doubleStates);
    }

    // --- DataSink -----------------------------------------------------------------------
    void onDataEvent(unsigned short sub, const void* data, unsigned short size) override {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // The size test guarantees that the copy below reads a whole record. The range also lets
        // 108 through, but no branch acts on it.
        if (sub >= SUB_S_TASK_APPEAR && sub <= SUB_S_TASK_TIMEUP && size == 52) {
            CMD_S_TaskAppear r;
            std::memcpy(&r, bytes, sizeof r);
            // The id comes out of the message and indexes the arrays below, so it is bounded
            // first.
            if (r.cbTaskID >= FishSpace::kTaskCount) return;
            TaskKindCount& c = m_count[r.cbTaskID];
            if (sub == SUB_S_TASK_APPEAR) {
                ++c.appear;
                // An active slot alone is not enough to be shot at: a boss, say, may still be in
                // its notice. This flag opens with the 106 and closes with the finish or the
                // time-up.
                m_shown[r.cbTaskID] = true;
                if (r.cbTaskID == FishSpace::TASK_KIND_BOMB) AddTarget(r.iFishID[0], 0);
                // The chest sits on an ordinary fish, named by its id in element 0 and its member
                // index in element 1.
                if (r.cbTaskID == FishSpace::TASK_CHEST) AddTarget(r.iFishID[0], r.iFishID[1]);
            } else if (sub == SUB_S_TASK_FINISH) {
                ++c.finish;
                c.paid += r.lValue;
                m_shown[r.cbTaskID] = false;
                if (r.cbDoubleStart != 0) {
                    ++m_doubleStates;
                    // The answer is queued for 20 frames, half a second, so the server is not
                    // called back in the middle of its own notification.
                    Defer(20, [this] {
                        m_server->OnGameNetMessage(SUB_C_DOUBLE_START, nullptr, 0, 0);
                    });
                }
            } else if (sub == SUB_S_TASK_TIMEUP) {
                ++c.timeup;
                m_shown[r.cbTaskID] = false;
            }
        } else if (sub == SUB_S_TASK_NOTICE && size == 3 && bytes[0] < FishSpace::kTaskCount) {
            ++m_count[bytes[0]].notice;
        } else if (sub == SUB_S_TASK_FISH && size == 12) {
            CMD_S_TaskFish f;
            std::memcpy(&f, bytes, sizeof f);
            // Both kinds are only candidates for a later net; they are dropped when they no longer
            // swim.
            if (f.cbKind == FishSpace::kTaskFishShoal ||
                f.cbKind == FishSpace::kTaskFishChainStarter) {
                AddTarget(f.iFishID, f.iMemberIndex);
            } else if (f.cbKind == FishSpace::kTaskFishChainStruck) {
                // The view drags the struck fish for about a second, then answers.
                Defer(40, [this] {
                    const CMD_C_DragFinish drag{1};
                    m_server->OnGameNetMessage(SUB_C_DRAG_FINISH, &drag, sizeof drag, 0);
                });
            }
        }
    }

private:
    // `frame` is the value of m_frame from which the action is due, not a delay.
    struct Deferred {
        int frame;
        std::function<void()> action;
    };
    // How a net names a fish. A task fish on its own path uses its task id as `id` with member 0;
    // other fish use their own id and member index.
    struct Key {
        int32_t id, member;
    };

    // A strike reported by the server's step while m_frame is 100 is due at 140, so it is answered
    // 40 calls of `Frame` later.
    void Defer(int frames, std::function<void()> action) {
        m_deferred.push_back({m_frame + frames, std::move(action)});
    }
    // Runs what is due, in the order it was queued. After an erase the next entry slides into
    // place i, so the index advances only past entries that are not yet due.
    void RunDeferred() {
        for (size_t i = 0; i < m_deferred.size();) {
            if (m_deferred[i].frame > m_frame) {
                ++i;
                continue;
            }
            // The action is moved out and erased before it runs, because its request can make the
            // server notify this object, which may queue more and reallocate the vector.
            std::function<void()> action = std::move(m_deferred[i].action);
            m_deferred.erase(m_deferred.begin() + static_cast<std::ptrdiff_t>(i));
            action();
            // Polling after each action keeps a slot change made by one from being hidden by the
            // next.
            Poll();
        }
    }
    // Duplicates are kept, so a fish added twice is twice as likely to be picked.
    void AddTarget(int32_t id, int32_t member) { m_roleFish.push_back({id, member}); }

    // Slot transitions to active, whatever started them.
    void Poll() {
        for (int t = 0; t < FishSpace::kTaskCount; ++t) {
            const bool active = m_tasks->GetSlot(t).bActive != 0;
            // Only the step from inactive to active counts. A slot that closes and reopens between
            // two polls looks unbroken and adds no run.
            if (active && !m_wasActive[t]) ++m_count[t].runs;
            m_wasActive[t] = active;
        }
    }

    // Looks the fish up afresh by its key instead of keeping a pointer, which could dangle once
    // the server has removed the fish. A fish no longer in the list counts as dead.
    bool Alive(const Key& k) const {
        for (const FishSpace::FishBase* f : m_server->getVCFish()) {
            if (f->m_iFishID == k.id && f->m_iMemberIndex == k.member) {
                return f->m_iStatus == FishSpace::FISH_STATUS_SWIM;
            }
        }
        return false;
    }

    void ShotAndNet() {
        // The number is used up even when the shot is refused. It wraps after 65535, which at four
        // shots a second takes about four and a half hours.
        const uint16_t bullet = m_nextBullet++;
        CMD_C_Shot shot{};
        shot.wBulletID = bullet;
        shot.wShotMulity = m_server->getRealCannon();
        if (m_server->OnGameNetMessage(SUB_C_SHOT, &shot, sizeof shot, 0) != 1) return;
        ++m_shots;

        std::vector<Key> net;
        // Remainders 1, 2 and 3 aim at a task fish, 0 does not. Adding or reordering a draw in
        // this class shifts the random numbers drawn after it, and so changes a seeded run.
        if (ServerLrand48() % 4 != 0) {
            std::vector<Key> tasks;
            for (int t = 0; t < FishSpace::kTaskCount; ++t) {
                // The slot is checked as well as the flag, in case a task ended without a finish
                // or time-up reaching this view.
                if (m_shown[t] && FishSpace::HasOwnPath(t) && m_tasks->GetSlot(t).bActive) {
                    tasks.push_back({t, 0});
                }
            }
            m_roleFish.erase(std::remove_if(m_roleFish.begin(), m_roleFish.end(),
                                            [this](const Key& k) { return !Alive(k); }),
                             m_roleFish.end());
            tasks.insert(tasks.end(), m_roleFish.begin(), m_roleFish.end());
            // Every candidate has the same chance: with two own-path tasks and three listed fish,
            // each is picked one time in five.
            if (!tasks.empty()) net.push_back(tasks[ServerLrand48() % tasks.size()]);
        }
        AddOrdinary(net, 1 + static_cast<int>(ServerLrand48() % 2));
        Impact(bullet, net, 0);
        // Id 0 is the scope bomb, whose task id is 0.
        const bool bomb =
            std::any_of(net.begin(), net.end(), [](const Key& k) { return k.id == 0; });
        if (bomb) {
            // The blast reuses the bullet number, because the first net on the bomb only keeps
            // that shot for the blast. The bomb itself must be in the list again.
            std::vector<Key> blast = {{0, 0}};
            AddOrdinary(blast, 6);
            Impact(bullet, blast, 1);
        }
        Poll();
    }

    // Makes n draws rather than adding n fish: a draw that hits a fish no longer swimming is not
    // replaced, and the same fish can be drawn twice. With no live fish the net stays as it was.
    void AddOrdinary(std::vector<Key>& net, int n) {
        const std::vector<FishSpace::FishBase*>& live = m_server->getVCFish();
        if (live.empty()) return;
        for (int i = 0; i < n; ++i) {
            const FishSpace::FishBase* f = live[ServerLrand48() % live.size()];
            if (f->m_iStatus == FishSpace::FISH_STATUS_SWIM)
                net.push_back({f->m_iFishID, f->m_iMemberIndex});
        }
    }

    // Builds the request by hand: bullet at byte 0, fish count at 2, blast flag at 4, then 8 bytes
    // per fish from byte 8. With two fish, the second has its id at 16 and its member at 20. An
    // empty net sends the header alone.
    void Impact(uint16_t bullet, const std::vector<Key>& net, uint8_t blast) {
        std::vector<unsigned char> bytes(CMD_C_Impact::sizeFor(net.size()), 0);
        const uint16_t count = static_cast<uint16_t>(net.size());
        std::memcpy(&bytes[0], &bullet, 2);
        std::memcpy(&bytes[2], &count, 2);
        bytes[4] = blast;
        for (size_t k = 0; k < net.size(); ++k) {
            std::memcpy(&bytes[8 + 8 * k], &net[k].id, 4);
            std::memcpy(&bytes[12 + 8 * k], &net[k].member, 4);
        }
        m_server->OnGameNetMessage(SUB_C_IMPACT, bytes.data(),
                                   static_cast<unsigned short>(bytes.size()), 0);
    }

    FishSpace::FishesManageServer* m_server;
    FishSpace::TaskManage* m_tasks;
    TaskKindCount m_count[FishSpace::kTaskCount];
    bool m_wasActive[FishSpace::kTaskCount] = {};
    bool m_shown[FishSpace::kTaskCount] = {};
    // Task fish that travel among the ordinary ones; entries for dead fish stay until the next net
    // that aims at a task fish.
    std::vector<Key> m_roleFish;
    std::vector<Deferred> m_deferred;
    int m_frame = 0;
    uint16_t m_nextBullet = 1;
    long long m_shots = 0;
    long long m_doubleStates = 0;
};

}  // namespace tasktest
