// The daily tasks of EveryTaskHelper: drawing, storing, loading, counting and
// the scene list that screens show.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/RandInt.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "engine/platform/Log.h"

// The three tasks of the day, shared by all the functions here. A slot whose cbToll is 0 is empty
// and matches no scene.
EveryTaskStatus EveryTaskHelper::m_TaskStatus[3] = {};
bool EveryTaskHelper::m_bBackGround = false;

namespace {

constexpr int kTaskIndex = 255;
// WriteEveryTask cuts each task to 255 characters, so three tasks take 765 at most and fit this
// buffer.
constexpr std::size_t kTaskTextMax = 1280;
// Must equal the number of values in WriteEveryTask's format, because LoadTask finds task i at
// field i * 9.
constexpr int kFieldsPerTask = 9;
constexpr int kHighestScene = 40;

#define TASK_CHECK_FAILED(op) engine::log("%s function:%s line:%d", __FILE__, op, __LINE__)

// Names longer than 31 characters are cut, the result is terminated in every case, and null gives
// an empty name.
void copyName(char (&out)[32], const char* text) {
    std::snprintf(out, sizeof(out), "%s", text != nullptr ? text : "");
}

// A name is written between "|" separators: a "|" in it would split the
// record, so it is stored as "_".
std::string storedName(const char* name) {
    std::string text(name);
    std::replace(text.begin(), text.end(), '|', '_');
    return text;
}

// The catalogue of a scene as the default source reads it: straight from its
// file, so a level being played keeps its own catalogue (and its fish their
// entries) untouched.
std::vector<TaskFishInfo> readCatalogue(int toll) {
    std::vector<FishSpace::SingleFishInfo> big, small;
    FishSpace::FishConfInfo::ReadConfInfo(toll, big, small);
    std::vector<TaskFishInfo> fish;
    for (const auto* list : {&big, &small}) {
        for (const auto& info : *list) {
            TaskFishInfo entry{};
            entry.iFishType = info.m_iFishType;
            entry.iLifeMax = info.m_iLifeMax;
            copyName(entry.szFrame, info.m_szFramePrefix);
            copyName(entry.szPlist, info.m_szPlistName);
            entry.iRotation = info.m_iRotation;
            fish.push_back(entry);
        }
    }
    return fish;
}

// The source lives inside the function, so it exists from the first call on, whatever the order of
// static initialisation. Returning a reference lets setCatalogueSource replace it.
EveryTaskHelper::CatalogueSource& catalogueSource() {
    static EveryTaskHelper::CatalogueSource source = readCatalogue;
    return source;
}

const EveryTaskInfo& kindInfo(int kind) {
    return ServerConfig::sharedCfg()->EveryTask[kind];
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The list must not be empty, since there would be no valid index to draw. Callers check this or
// build a list that has at least one entry.
int drawFrom(const std::vector<int>& list) {
    return list[static_cast<std::size_t>(RandInt(0, static_cast<int>(list.size()) - 1))];
}

// The second and third scenes: scenes to unlock that suit the kind, else the
// open scenes not taken yet.
int drawSceneToUnlock(int kind, const std::vector<int>& open, const std::vector<int>& taken,
                      const char* emptyText) {
    std::vector<int> candidates;
    for (int scene = 1; scene <= kHighestScene; ++scene) {
        const LockScene* entry = g_GlobalUnits.getTollChest(static_cast<uint8_t>(scene));
        // Skips scenes that are not in the table, that need a higher multiple than the kind
        // allows, or whose lThird is above 0.
        if (entry == nullptr || entry->lNeedCannon > kindInfo(kind).SceneCannon ||
            entry->lThird > 0)
            continue;
        if (contains(open, scene) || contains(taken, scene)) continue;
        candidates.push_back(scene);
    }
    if (candidates.empty()) {
        for (int scene : open) {
            if (!contains(taken, scene)) candidates.push_back(scene);
        }
    }
    // Scene 0 tells setUpTask to leave the slot empty.
    if (candidates.empty()) {
        engine::log("%s", emptyText);
        return 0;
    }
    return drawFrom(candidates);
}

void setUpTask(EveryTaskStatus& task, int kind, int scene) {
    // The reset comes first so that an early return leaves an empty slot and not the previous
    // day's task.
    task = EveryTaskStatus{};
    const EveryTaskInfo& info = kindInfo(kind);
    std::vector<TaskFishInfo> fish;
    if (scene != 0) {
        for (const TaskFishInfo& entry : catalogueSource()(scene)) {
            // A fish suits the kind when its iLifeMax lies between the two FishMulity bounds, both
            // included.
            if (entry.iLifeMax >= info.FishMulity[0] && entry.iLifeMax <= info.FishMulity[1])
                fish.push_back(entry);
        }
    }
    if (fish.empty()) {
        engine::log("vcFish.empty");
        return;
    }
    const TaskFishInfo& chosen =
        fish[static_cast<std::size_t>(RandInt(0, static_cast<int>(fish.size()) - 1))];
    task.cbToll = static_cast<uint8_t>(scene);
    task.cbFish = static_cast<uint8_t>(chosen.iFishType);
    task.cbFinish = 0;
    copyName(task.szPlist, chosen.szPlist);
    copyName(task.szFrame, chosen.szFrame);
    task.iRotation = chosen.iRotation;
    const int need = RandInt(info.FishNum[0], info.FishNum[1]);
    // wNeed has 16 bits: without the clamp, a configured 70000 would be stored as 4464. The lower
    // bound asks for at least one catch.
    task.wNeed = static_cast<uint16_t>(std::clamp(need, 1, 65535));
    task.wAmount = 0;
    const LockScene* entry = g_GlobalUnits.getTollChest(static_cast<uint8_t>(scene));
    if (entry != nullptr) {
        // The 64-bit casts keep the products from overflowing before the clamp. With pearl price
        // 10, PearlRate 100, 5 fish of iLifeMax 10, multiple 20 and a draw of 60, the prize is
        // 1000 + 300 + 5 x 20 x 10 x 60 / 100 = 1900.
        const long long prize =
            static_cast<long long>(entry->lPearlPrice) * ServerConfig::sharedCfg()->PearlRate +
            300 +
            static_cast<long long>(task.wNeed) * entry->lNeedCannon * chosen.iLifeMax *
                RandInt(50, 70) / 100;
        task.lPrize = static_cast<int32_t>(std::clamp<long long>(prize, 0, INT32_MAX));
    }
}

// One stored number within [lo, hi]; false (with a log line) when outside.
bool storedNumber(const std::string& text, long lo, long hi, long& out) {
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    if (out < lo || out > hi) {
        engine::log("LoadTask: stored value %s out of range %ld..%ld", text.c_str(), lo, hi);
        return false;
    }
    return true;
}

bool readTask(const std::vector<std::string>& f, std::size_t at, EveryTaskStatus& task) {
    long v[kFieldsPerTask] = {0};
    // The bounds follow the order of the stored fields (scene, fish, amount, need, prize,
    // finished) and the width of each target, so the casts below lose nothing. Fields 6 and 7 are
    // names and are not range checked.
    const long lo[6] = {0, 0, 0, 0, INT32_MIN, 0};
    const long hi[6] = {255, 255, 65535, 65535, INT32_MAX, 1};
    for (int i = 0; i < 6; ++i) {
        if (!storedNumber(f[at + i], lo[i], hi[i], v[i])) return false;
    }
    if (!storedNumber(f[at + 8], INT32_MIN, INT32_MAX, v[8])) return false;
    task.cbToll = static_cast<uint8_t>(v[0]);
    task.cbFish = static_cast<uint8_t>(v[1]);
    task.wAmount = static_cast<uint16_t>(v[2]);
    task.wNeed = static_cast<uint16_t>(v[3]);
    task.lPrize = static_cast<int32_t>(v[4]);
    task.cbFinish = static_cast<uint8_t>(v[5]);
    copyName(task.szFrame, f[at + 6].c_str());
    copyName(task.szPlist, f[at + 7].c_str());
    task.iRotation = static_cast<int32_t>(v[8]);
    return true;
}

// The date has to be stored with the tasks: LoadTask and CheckNewDay compare it with today, and an
// old date would make them draw again and discard the progress.
void drawAndStore(int lockCannon) {
    LocalDataUtil::setEveryTaskReceiveDate(EveryTaskHelper::taskNow());
    EveryTaskHelper::RandEveryTask(lockCannon);
    EveryTaskHelper::WriteEveryTask();
}

}  // namespace

void EveryTaskHelper::setCatalogueSource(CatalogueSource source) {
    // An empty function brings back the default source, so the source can be called without a
    // test.
    catalogueSource() = source ? std::move(source) : CatalogueSource(readCatalogue);
}

long EveryTaskHelper::taskNow() {
    // A network time of 0 counts as unknown, and the system clock is used in its place.
    const int web = DateUtil::GetWebTime();
    return web != 0 ? web : DateUtil::GetSystemSecond();
}

// Draws a kind for each slot, then a scene for each kind, then the fish, count and prize. The
// first task goes to an open scene, while the other two prefer scenes still to be unlocked. m is
// the multiple that decides which kinds can be drawn.
void EveryTaskHelper::RandEveryTask(int m) {
    std::vector<int> kinds;
    for (int k = 0; k < 9; ++k) {
        kinds.push_back(k);
        // The kind is added before the test, so the first one above m is still included. With
        // Cannon values 1, 50 and 100 and m = 50, kinds 0, 1 and 2 can be drawn. Kind 0 is in the
        // list for every m, so the list is never empty.
        if (kindInfo(k).Cannon > m) break;
    }
    const int k[3] = {drawFrom(kinds), drawFrom(kinds), drawFrom(kinds)};

    std::vector<int> open;
    for (const LockSceneStatus& entry : m_vcLockScene) {
        if (!entry.bLock) open.push_back(entry.cbToll);
    }
    int s[3] = {0, 0, 0};
    std::vector<int> first;
    for (int scene : open) {
        const LockScene* entry = g_GlobalUnits.getTollChest(static_cast<uint8_t>(scene));
        // An open scene that has no table entry counts as needing multiple 1.
        const int need = entry != nullptr ? entry->lNeedCannon : 1;
        if (need <= kindInfo(k[0]).SceneCannon) first.push_back(scene);
    }
    if (!first.empty()) {
        s[0] = drawFrom(first);
    } else {
        // No open scene suits the kind: scene 1 is always open.
        engine::log("RandEveryTask: no open scene for kind %d, scene 1", k[0] + 1);
        s[0] = 1;
    }
    s[1] = drawSceneToUnlock(k[1], open, {s[0]}, "vcToll.empty");
    s[2] = drawSceneToUnlock(k[2], open, {s[0], s[1]}, "vcToll is empty");
    // Each draw leaves out the scenes already taken, so s[1] and s[2] can be equal only when both
    // are 0. This is logged and not repaired: setUpTask leaves such slots empty.
    if (s[0] == s[1] || s[0] == s[2] || s[1] == s[2]) {
        engine::log("toll[0] == toll[1] || toll[0] == toll[2] || toll[1] == toll[2]");
    }
    for (int i = 0; i < 3; ++i) setUpTask(m_TaskStatus[i], k[i], s[i]);
}

void EveryTaskHelper::WriteEveryTask() {
    std::string text;
    for (const EveryTaskStatus& task : m_TaskStatus) {
        char one[256];
        // Each value ends with a separator, the last one too. The order here is the one readTask
        // expects, so a change to either must be made in both.
        std::snprintf(one, sizeof(one), "%d|%d|%d|%d|%ld|%d|%s|%s|%ld|", task.cbToll, task.cbFish,
                      task.wAmount, task.wNeed, static_cast<long>(task.lPrize), task.cbFinish,
                      storedName(task.szFrame).c_str(), storedName(task.szPlist).c_str(),
                      static_cast<long>(task.iRotation));
        text += one;
    }
    LocalDataUtil::setEveryTask(kTaskIndex, text);
}

int EveryTaskHelper::LoadTask(int lockCannon) {
    for (EveryTaskStatus& task : m_TaskStatus) task = EveryTaskStatus{};
    char text[kTaskTextMax] = {0};
    LocalDataUtil::getEveryTask(kTaskIndex, text, sizeof(text));
    // atoi stops at the first separator and so reads the first task's scene. A stored set whose
    // first slot is empty is therefore drawn again.
    if (text[0] == '\0' || std::atoi(text) == 0) {
        drawAndStore(lockCannon);
        return 1;
    }
    if (!DateUtil::CheckSameDate(LocalDataUtil::getEveryTaskReceiveDate(), taskNow())) {
        engine::log("LoadTask: a new day, new tasks");
        drawAndStore(lockCannon);
        return 1;
    }
    std::vector<std::string> fields;
    std::string piece;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '|') {
            fields.push_back(piece);
            piece.clear();
        } else {
            piece += *p;
        }
    }
    // The text ends with a separator, so this adds one empty field: three tasks give 28 fields,
    // and the last task needs only 18 + 9 = 27.
    fields.push_back(piece);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = i * kFieldsPerTask;
        // When the text is too short, the tasks read so far stay loaded and the rest remain empty.
        if (at + kFieldsPerTask > fields.size()) {
            TASK_CHECK_FAILED("LoadTask");
            return 0;
        }
        EveryTaskStatus task{};
        // A damaged task is left empty (it never matches a scene).
        if (readTask(fields, at, task)) m_TaskStatus[i] = task;
    }
    return 1;
}

// Makes the same date test as LoadTask without reading the stored tasks, so it can be called again
// later. On a new day the tasks are replaced along with their progress.
bool EveryTaskHelper::CheckNewDay(int lockCannon) {
    if (DateUtil::CheckSameDate(LocalDataUtil::getEveryTaskReceiveDate(), taskNow())) return false;
    engine::log("CheckNewDay: a new day, new tasks");
    drawAndStore(lockCannon);
    return true;
}

EveryTaskStatus* EveryTaskHelper::GetTollTask(unsigned char cbToll) {
    if (cbToll == 0) return nullptr;
    for (EveryTaskStatus& task : m_TaskStatus) {
        // Returns a pointer into the shared array, so changes made through it alter the task
        // itself, and a later draw overwrites what it points to.
        if (task.cbToll == cbToll && task.cbFinish == 0) return &task;
    }
    return nullptr;
}

bool EveryTaskHelper::CheckTaskProgress(unsigned char cbToll, unsigned char cbFish,
                                        EveryTaskStatus& out) {
    EveryTaskStatus* task = GetTollTask(cbToll);
    // Only the scene's first unfinished task is compared; a second one in the same scene has to
    // wait.
    if (task == nullptr || task->cbFish != cbFish) return false;
    // The count stops at 65535, as one more step would wrap it to 0.
    if (task->wAmount < 65535) ++task->wAmount;
    // With wNeed 3, the third catch sets cbFinish, and GetTollTask passes over the task from then
    // on. The change is in memory only, and storing it is left to the caller.
    if (task->wAmount >= task->wNeed) task->cbFinish = 1;
    out = *task;
    return true;
}

void EveryTaskHelper::GetLockSceneStatus(std::vector<LockSceneStatus>& out) {
    // Entries that the caller already had in out are neither searched nor sorted; the work below
    // starts at this index.
    const std::size_t begin = out.size();
    for (const LockSceneStatus& entry : m_vcLockScene) {
        if (entry.cbToll == 0) TASK_CHECK_FAILED("GetLockSceneStatus");
        out.push_back(entry);
    }
    for (const EveryTaskStatus& task : m_TaskStatus) {
        auto found =
            std::find_if(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(),
                         [&task](const LockSceneStatus& e) { return e.cbToll == task.cbToll; });
        if (found != out.end()) {
            found->bTask = true;
            found->bTaskFinish = task.cbFinish != 0;
        } else if (task.cbToll != 0) {
            // A task can belong to a scene that the unlock list does not hold, so the scene is
            // added here as locked to make the task visible.
            LockSceneStatus made{};
            made.cbToll = task.cbToll;
            made.bLock = true;
            made.bTask = true;
            made.bTaskFinish = task.cbFinish != 0;
            out.push_back(made);
        }
    }
    // Open before locked; then tasks before none, unfinished before
    // finished; open scenes without a task by number. (A strict weak order,
    // so the sort is sound; stable so that equal entries keep list order.)
    auto before = [](const LockSceneStatus& a, const LockSceneStatus& b) {
        if (a.bLock != b.bLock) return !a.bLock;
        if (a.bTask != b.bTask) return a.bTask;
        if (a.bTask) return !a.bTaskFinish && b.bTaskFinish;
        if (!a.bLock) return a.cbToll < b.cbToll;
        return false;
    };
    // Open scene 3 with an unfinished task, open 2 with a finished one, open 1 without a task and
    // locked 7 come out as 3, 2, 1, 7.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(), before);
}

void EveryTaskHelper::setBackground(bool bBackground) {
    m_bBackGround = bBackground;
}

std::function<void(unsigned long)>& EveryTaskHelper::timeArrivedHook() {
    static std::function<void(unsigned long)> hook;
    return hook;
}

void EveryTaskHelper::receiveTimecallback(unsigned long serverTime) {
    // The hook is empty until one is set, and calling an empty std::function throws, hence the
    // test.
    if (timeArrivedHook()) timeArrivedHook()(serverTime);
}
