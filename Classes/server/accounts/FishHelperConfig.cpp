// The FishHelper rules that read the server configuration.
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/UserScoreStatus.h"

namespace {

constexpr int kVipCount = 10;

}  // namespace

// Stops at the first threshold above the money, so the thresholds must rise with the index. With
// thresholds 0, 100 and 500, paying 99 gives Vip[0].Level and paying exactly 100 gives
// Vip[1].Level.
bool FishHelper::findVIP(long long lPayMoney, int& nVipLevel) {
    const SysCfg* cfg = ServerConfig::sharedCfg();
    for (int i = 0; i < kVipCount; ++i) {
        if (cfg->Vip[i].Money > lPayMoney) {
            nVipLevel = i == 0 ? 0 : cfg->Vip[i - 1].Level;
            return true;
        }
    }
    return false;
}

int FishHelper::getVIP(long long lPayMoney) {
    int level = 9;
    findVIP(lPayMoney, level);
    return level;
}

bool FishHelper::checkOpenGiftPack(const UserScoreStatus& status) {
    if (status.nGiftPack != 0) return false;
    return ServerConfig::sharedCfg()->open_gift_pack;
}
