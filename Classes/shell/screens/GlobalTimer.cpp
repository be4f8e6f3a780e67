/*
 * Puts the periodic work of the whole run on the director's scheduler, with the singleton as the
 * target of its timers. The two record timers hand the clock's current seconds to DailyRecords,
 * while the push timer works through PushHelper. start() reads the stored push times and sets the
 * announce source before it schedules the push check, so the first check finds both in place.
 */
#include "Classes/shell/screens/GlobalTimer.h"

#include "Classes/common/DateUtil.h"
#include "Classes/platform/push/PushHelper.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/screens/DailyRecords.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"

GlobalTimer* GlobalTimer::getInstance() {
    static GlobalTimer* timer = new GlobalTimer();  // lives for the whole run
    return timer;
}

void GlobalTimer::start() {
    if (m_bStarted) return;
    m_bStarted = true;
    engine::Scheduler& s = engine::Director::getInstance().getScheduler();
    s.schedule([this](float dt) { updateDailyBonus(dt); }, this, "daily_bonus", kInterval, false);
    s.schedule([this](float dt) { updateShareTimes(dt); }, this, "share_times", kInterval, false);
    PushHelper& push = PushHelper::get();
    push.readTimeFromFile();
    // The server is looked up on each call, not captured, and -1 is the answer while there is
    // none.
    push.setAnnounceSource([] {
        FishSpace::FishesManageServer* server = FishSpace::FishesManageServer::share(false);
        if (server == nullptr) return -1;
        return server->nextLowReceive().iAnnounce;
    });
    s.schedule([this](float dt) { updatePushTask(dt); }, this, "push_task",
               PushHelper::kCheckInterval, false);
}

void GlobalTimer::stop() {
    // Clearing the flag afterwards lets a later start() schedule again.
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    m_bStarted = false;
}

void GlobalTimer::updateDailyBonus(float) {
    DailyRecords::advanceDailyBonus(engine::clock().nowSeconds());
}

void GlobalTimer::updatePushTask(float) {
    if (DateUtil::GetWebTime() != 0) PushHelper::get().checkPushTask();
}

void GlobalTimer::updateShareTimes(float) {
    DailyRecords::advanceShare(engine::clock().nowSeconds());
}
