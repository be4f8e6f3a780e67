// GuideHelper: the beginner guide's one-time hints.
//
// Each hint has a step number; a step shows once, the first time the code
// that owns it asks, and never again. The steps seen are stored under the
// guide-step key as "0"/"1" flags joined by "|". Entering a level finishes
// every step (the level teaches itself through its tips), so none of these
// hints show after that.
#pragma once

class GuideHelper {
public:
    static constexpr int kSteps = 16;

    // Marks every step as seen and stores it; always true.
    static bool checkFinishAll();
    // True when step's hint should show now (never seen before), and marks it
    // seen; false for a seen step or a step outside 0..kSteps-1.
    static bool checkAndSave(int step);
    // True when step has been seen (or is out of range).
    static bool isSeen(int step);
};
