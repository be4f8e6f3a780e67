// TaskKindTraits: the 26 task kinds and what each one is, in one table.
//
// The task id is the index everywhere (configuration, slot array, messages,
// the fish id of a task's own fish). Every library that asks "is this a
// boss", "which pool pays it", "how is it drawn" or "what does it open"
// reads the answer here: the task manager and its kinds, the accounts, the
// fish layer, the sound of a task's arrival, the win effects and the
// simulator's player. Header only, no dependencies.
#pragma once

#include <cstdint>

namespace FishSpace {

enum TaskKind : uint8_t {
    TASK_SCOPE_BOMB = 0,
    TASK_SHOAL = 1,
    TASK_DOUBLE = 2,
    TASK_FORMATION_3 = 3,
    TASK_KIND_BOMB = 4,
    TASK_SCREEN_BOMB = 5,
    TASK_SUPER_BOSS = 6,
    TASK_CHEST = 7,
    TASK_CHEST_TRIGGER = 8,
    TASK_PLAIN_FISH = 9,
    TASK_FORMATION_4 = 10,
    TASK_GROWING_BOSS = 11,
    TASK_BIG_BOSS = 12,
    TASK_SMALL_BOSS = 13,
    TASK_FORMATION_3B = 14,
    TASK_FORMATION_4B = 15,
    TASK_TWO_KIND_SWEEP = 16,
    TASK_CHAIN_LIGHT = 17,
    TASK_PIRATE_SHIP = 18,
    TASK_BIG_BOSS_B = 19,
    TASK_FORMATION_LIST_A = 20,
    TASK_FORMATION_LIST_B = 21,
    TASK_FORMATION_5 = 22,
    TASK_RANDOM_BOSS = 23,
    TASK_MARY = 24,
    TASK_JINCHAN = 25,
};

constexpr int kTaskCount = 26;
// The catalogue entry of a task's own picture is this base + the task id.
constexpr int kTaskPictureEntryBase = 50;

// How the fish layer shows a task when it appears.
enum class TaskPicture : uint8_t {
    kNone,        // nothing of its own (chest triggers, the plain task fish)
    kMarker,      // a picture on an ordinary fish (shoal, chain starter)
    kBombMarker,  // the bomb's animation on its carrier
    kCopies,      // ordinary fish of its type carrying the task picture
    kComposite,   // several types drawn as one group (the pirate ship among them)
    kChest,       // the chest on its carrier, showing the pearls
    kBoss,        // one big fish of its type, with its multiple
    kSingle,      // a fish of its own: catalogue entry 50 + id
};

// Sound of its arrival.
enum class TaskSound : uint8_t {
    kNone,
    kBossMusic,  // the boss music replaces the level's music
};

// What a finish opens besides the win.
enum class TaskBonus : uint8_t {
    kNone,
    kCompareOffer,  // the compare game is offered (from the lock-cannon threshold)
    kSlotRing,      // the slot-ring game
    kGoldenToad,    // a golden-toad icon for the golden-toad game
};

// Profit-control pools (FishContral) that a task's second stage draws on.
enum class TaskAccount : uint8_t {
    kManyFish = 0,
    kDouble = 1,
    kBomb = 2,
    kSlotRing = 3,
    kNone = 255,
};

struct TaskKindTraits {
    TaskKind id;
    bool formation;  // its fish leave and pay together
    bool boss;
    bool bomb;
    bool ownPath;  // activation gives it a task path of its own
    TaskPicture picture;
    TaskSound sound;
    TaskBonus bonus;
    TaskAccount account;
};

namespace task_traits_detail {
using P = TaskPicture;
using S = TaskSound;
using B = TaskBonus;
using A = TaskAccount;
// clang-format off
constexpr TaskKindTraits kTable[] = {
    // id                     form   boss   bomb   path   picture         sound            bonus               account
    {TASK_SCOPE_BOMB,        false, false, true,  true,  P::kSingle,     S::kNone,        B::kNone,           A::kBomb},
    {TASK_SHOAL,             false, false, false, false, P::kMarker,     S::kNone,        B::kNone,           A::kManyFish},
    {TASK_DOUBLE,            false, false, false, true,  P::kSingle,     S::kNone,        B::kNone,           A::kDouble},
    {TASK_FORMATION_3,       true,  false, false, true,  P::kCopies,     S::kNone,        B::kNone,           A::kManyFish},
    {TASK_KIND_BOMB,         false, false, true,  false, P::kBombMarker, S::kNone,        B::kNone,           A::kManyFish},
    {TASK_SCREEN_BOMB,       false, false, true,  true,  P::kSingle,     S::kNone,        B::kNone,           A::kBomb},
    {TASK_SUPER_BOSS,        false, true,  false, true,  P::kBoss,       S::kBossMusic,   B::kCompareOffer,   A::kNone},
    {TASK_CHEST,             false, false, false, false, P::kChest,      S::kNone,        B::kNone,           A::kNone},
    {TASK_CHEST_TRIGGER,     false, false, false, false, P::kNone,       S::kNone,        B::kNone,           A::kNone},
    {TASK_PLAIN_FISH,        false, false, false, true,  P::kSingle,     S::kNone,        B::kNone,           A::kNone},
    {TASK_FORMATION_4,       true,  false, false, true,  P::kCopies,     S::kNone,        B::kNone,           A::kManyFish},
    {TASK_GROWING_BOSS,      false, true,  false, true,  P::kBoss,       S::kBossMusic,   B::kCompareOffer,   A::kNone},
    {TASK_BIG_BOSS,          false, true,  false, true,  P::kBoss,       S::kBossMusic,   B::kCompareOffer,   A::kNone},
    {TASK_SMALL_BOSS,        false, true,  false, true,  P::kBoss,       S::kBossMusic,   B::kCompareOffer,   A::kNone},
    {TASK_FORMATION_3B,      true,  false, false, true,  P::kComposite,  S::kNone,        B::kNone,           A::kManyFish},
    {TASK_FORMATION_4B,      true,  false, false, true,  P::kComposite,  S::kNone,        B::kNone,           A::kManyFish},
    {TASK_TWO_KIND_SWEEP,    true,  false, false, true,  P::kComposite,  S::kNone,        B::kNone,           A::kManyFish},
    {TASK_CHAIN_LIGHT,       false, false, false, false, P::kMarker,     S::kNone,        B::kNone,           A::kManyFish},
    {TASK_PIRATE_SHIP,       true,  false, false, true,  P::kComposite,  S::kNone,        B::kNone,           A::kManyFish},
    {TASK_BIG_BOSS_B,        false, true,  false, true,  P::kBoss,       S::kBossMusic,   B::kCompareOffer,   A::kNone},
    {TASK_FORMATION_LIST_A,  true,  false, false, true,  P::kComposite,  S::kNone,        B::kNone,           A::kManyFish},
    {TASK_FORMATION_LIST_B,  true,  false, false, true,  P::kComposite,  S::kNone,        B::kNone,           A::kManyFish},
    {TASK_FORMATION_5,       true,  false, false, true,  P::kComposite,  S::kNone,        B::kNone,           A::kManyFish},
    {TASK_RANDOM_BOSS,       false, true,  false, true,  P::kBoss,       S::kBossMusic,   B::kCompareOffer,   A::kNone},
    {TASK_MARY,              false, false, false, true,  P::kSingle,     S::kNone,        B::kSlotRing,       A::kSlotRing},
    {TASK_JINCHAN,           false, false, false, true,  P::kBoss,       S::kBossMusic,   B::kGoldenToad,     A::kNone},
};
// clang-format on
static_assert(sizeof(kTable) / sizeof(kTable[0]) == kTaskCount, "one row per task kind");

constexpr bool RowsInIdOrder(int i) {
    return i == kTaskCount || (kTable[i].id == i && RowsInIdOrder(i + 1));
}
static_assert(RowsInIdOrder(0), "row i describes task i");

// The row of ids outside 0..25: nothing.
constexpr TaskKindTraits kNoKind = {TASK_PLAIN_FISH, false,    false,    false,   false,
                                    P::kNone,        S::kNone, B::kNone, A::kNone};
}  // namespace task_traits_detail

// The row of task t; ids outside 0..25 answer "no class, no picture, no account".
constexpr const TaskKindTraits& TaskTraitsOf(int t) {
    return t >= 0 && t < kTaskCount ? task_traits_detail::kTable[t] : task_traits_detail::kNoKind;
}

// The class tests every library asks.
constexpr bool IsBossTask(int t) {
    return TaskTraitsOf(t).boss;
}
constexpr bool IsFormationTask(int t) {
    return TaskTraitsOf(t).formation;
}
constexpr bool IsBombTask(int t) {
    return TaskTraitsOf(t).bomb;
}
constexpr bool HasOwnTaskPath(int t) {
    return TaskTraitsOf(t).ownPath;
}
// The profit-control pool of task t (255: none).
constexpr uint8_t TaskAccountOf(int t) {
    return static_cast<uint8_t>(TaskTraitsOf(t).account);
}

}  // namespace FishSpace
