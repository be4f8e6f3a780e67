// LeaveOffer: what the leave question offers besides leaving.
//
// - The relief timetable's gift: claimable now (Ready: its slot, coins and
//   pearls, "exit_login_1_4" with a claim button) or due within
//   kSoonSeconds (Soon: "exit_login_min" with the minutes, rounded up). Only
//   while the network time is known.
// - The daily-task shortcut: the first of the three daily tasks, in order,
//   that is unfinished and lies in another scene that is open now (its scene
//   and the fish still to catch); its button switches to that level.
// Plain rules over the timetable's answer and the task and scene lists, so
// they can be tested without a screen.
#pragma once

#include <vector>

struct EveryTaskStatus;
struct LockSceneStatus;

struct LeaveOffer {
    enum class Gift { None, Ready, Soon };
    static constexpr int kSoonSeconds = 600;

    Gift gift = Gift::None;
    int slot = -1;  // Ready: the slot to claim (request 129)
    long coins = 0;
    long pearls = 0;
    int minutes = 0;    // Soon: minutes until the slot opens (1..10)
    int taskScene = 0;  // 0: no shortcut
    int taskLeft = 0;   // fish still to catch for that task

    bool hasGift() const { return gift != Gift::None; }
    bool hasTask() const { return taskScene != 0; }
    bool any() const { return hasGift() || hasTask(); }

    // The gift part from the timetable's answer (getNextLowReceive).
    void setGift(bool webTimeKnown, bool canReceive, int leftSeconds, long gold, long pearl,
                 int prevSlot);
    // The shortcut part: tasks[0..2] against the scene list, seen from currentScene.
    void setTask(const EveryTaskStatus* tasks, int count,
                 const std::vector<LockSceneStatus>& scenes, int currentScene);
};
