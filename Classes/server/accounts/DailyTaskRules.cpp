#include "Classes/server/accounts/DailyTaskRules.h"

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/CMD_Notifications.h"
#include "Classes/server/accounts/AccountsHost.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/UsageStats.h"

namespace DailyTaskRules {

bool CheckEveryTaskStatus(AccountsHost& host, unsigned char cbToll, unsigned char cbFish) {
    EveryTaskStatus task{};
    if (!EveryTaskHelper::CheckTaskProgress(cbToll, cbFish, task)) return false;
    // The progress sets cbFinish at the catch that reaches wNeed; a finished
    // task is no longer found, so later catches never reach this line.
    const bool finished = task.cbFinish != 0;
    if (finished) {
        host.hostUpdateScore(task.lPrize, 0, 0, 0, true, true, 1.0f);
        usageStats().logDailyTaskDone(task.cbToll, task.cbFish, task.lPrize);
    }
    EveryTaskHelper::WriteEveryTask();
    CMD_S_EveryTask notice{};
    notice.wCount = task.wAmount;
    notice.cbFinish = finished ? 1 : 0;
    notice.cbPad = 0;
    notice.lReward = task.lPrize;
    host.hostSend(SUB_S_EVERY_TASK, &notice, sizeof(notice));
    return true;
}

}  // namespace DailyTaskRules
