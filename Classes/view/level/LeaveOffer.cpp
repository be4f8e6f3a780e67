/*
 * Works out what the leave question can offer from values the caller hands in. Each setter first
 * clears its own fields, so a repeated call leaves nothing stale, and neither touches the other's
 * part.
 */
#include "Classes/view/level/LeaveOffer.h"

#include "Classes/server/accounts/EveryTaskHelper.h"

void LeaveOffer::setGift(bool webTimeKnown, bool canReceive, int leftSeconds, long gold, long pearl,
                         int prevSlot) {
    gift = Gift::None;
    slot = -1;
    coins = 0;
    pearls = 0;
    minutes = 0;
    if (!webTimeKnown) return;
    if (canReceive) {
        gift = Gift::Ready;
        slot = prevSlot;
    } else if (leftSeconds > 0 && leftSeconds <= kSoonSeconds) {
        gift = Gift::Soon;
        // Rounds up: 61 seconds give 120 / 60 = 2 minutes, and the limit of 600 gives 659 / 60 =
        // 10.
        minutes = (leftSeconds + 59) / 60;
    } else {
        return;
    }
    coins = gold;
    pearls = pearl;
}

void LeaveOffer::setTask(const EveryTaskStatus* tasks, int count,
                         const std::vector<LockSceneStatus>& scenes, int currentScene) {
    taskScene = 0;
    taskLeft = 0;
    for (int i = 0; i < count; ++i) {
        const EveryTaskStatus& t = tasks[i];
        if (t.cbToll == 0 || t.cbToll == currentScene || t.cbFinish != 0 || t.wAmount >= t.wNeed)
            continue;
        // A scene missing from the list counts as closed.
        bool open = false;
        for (const LockSceneStatus& s : scenes)
            if (s.cbToll == t.cbToll && !s.bLock) open = true;
        if (!open) continue;
        taskScene = t.cbToll;
        taskLeft = t.wNeed - t.wAmount;
        return;
    }
}
