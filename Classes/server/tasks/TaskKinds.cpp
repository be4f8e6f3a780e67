// The manager's operations that one kind carries out: the growing boss, the
// chest, the chain lightning and the double-reward state, as the server
// reaches them through the manager (see ../taskkinds for the rules).
#include "Classes/server/taskkinds/BossKinds.h"
#include "Classes/server/taskkinds/ChainLightKind.h"
#include "Classes/server/taskkinds/ChestKind.h"
#include "Classes/server/taskkinds/DoubleKind.h"
#include "Classes/server/taskkinds/TaskKindContext.h"
#include "Classes/server/tasks/TaskManage.h"

namespace FishSpace {

void TaskManage::UpdateLIKuiMulity() {
    TaskKindContext ctx(*this);
    BossKind::GrowLiKui(ctx);
}

void TaskManage::CheckFlopChest(FishBase* pFish) {
    TaskKindContext ctx(*this);
    ChestKind::CheckFlop(ctx, pFish);
}

void TaskManage::DragFish(bool bFast) {
    TaskKindContext ctx(*this);
    ChainLightKind::Drag(ctx, bFast);
}

void TaskManage::LightFinish() {
    TaskKindContext ctx(*this);
    ChainLightKind::End(ctx);
}

void TaskManage::DoubleStart(unsigned short wChairID) {
    TaskKindContext ctx(*this);
    DoubleKind::Restart(ctx, wChairID);
}

}  // namespace FishSpace
