// DailyTaskRules: the server's side of the daily tasks.
//
// CheckEveryTaskStatus counts a catch of fish type f in scene n against the
// scene's first unfinished task. Each counted catch stores the tasks and
// sends notification 120 {count, finished, 0, prize}; the catch that reaches
// the task's need pays the prize once (credited, saved at once, recorded for
// the usage statistics). A catch that matches no task sends nothing.
#pragma once

class AccountsHost;

namespace DailyTaskRules {

// True when the catch was counted (and 120 sent).
bool CheckEveryTaskStatus(AccountsHost& host, unsigned char cbToll, unsigned char cbFish);

}  // namespace DailyTaskRules
