#include "Classes/server/accounts/UserScoreStore.h"

#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/AccountsHost.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/PayHelper.h"
#include "engine/platform/Log.h"

int32_t UserScoreStore::LoadLocalData(UserScoreStatus& status) {
    char text[kUserScoreLineMax + 1] = {0};
    LocalDataUtil::GetUserScore(text, sizeof(text));
    engine::log("LoadLocalData:%s", text);

    status = UserScoreStatus{};
    if (CharToUserScore(status, text)) {
        if (status.lUserScore < 0) status.lUserScore = 0;
        if (status.lUserPearl < 0) status.lUserPearl = 0;
        if (status.nVipLevel < 0) status.nVipLevel = 0;
        if (status.nPayMoney < 0) status.nPayMoney = 0;
        if (status.nGiftPack < 0) status.nGiftPack = 0;
    } else {
        engine::log("LoadLocalData:first login");
        const SysCfg* cfg = ServerConfig::sharedCfg();
        status.lUserScore = cfg->InitScore;
        status.lUserPearl = cfg->InitPearl;
        status.wLockCannon = 1;
        status.wCannon = 1;
        const bool on[3] = {true, true, true};
        LocalDataUtil::setSetUp(on, 3);
        engine::log("firstLoginData:userScore=%lld;pearl=%lld",
                    static_cast<long long>(status.lUserScore),
                    static_cast<long long>(status.lUserPearl));
    }
    if (status.wCannon > status.wLockCannon) status.wCannon = status.wLockCannon;
    if (status.lExpression > 0) LocalDataUtil::SaveGuide(true);
    SaveLine(status);

    // Money paid before the record kept it lives only in the purchase records.
    const int32_t oldMoney = PayHelper::sumOldPaidMoney();
    if ((status.nVipLevel == 0 || status.nPayMoney == 0) && oldMoney != 0) {
        status.nPayMoney = oldMoney;
        FishHelper::findVIP(oldMoney, status.nVipLevel);
    }
    return static_cast<int32_t>(LocalDataUtil::getLowReceive());
}

bool UserScoreStore::SaveLine(const UserScoreStatus& status) {
    char line[kUserScoreLineMax + 1];
    const int n = UserScoreToChar(&status, line, sizeof(line));
    return LocalDataUtil::SaveUserScore(std::string(line, static_cast<std::size_t>(n)));
}

bool UserScoreStore::WriteScore(UserScoreStatus& status, const FishContral* pContral, int bForce) {
    if (bForce == 0 && status.lChangeScore == 0) return false;
    status.lChangeScore = 0;
    SaveLine(status);
    if (pContral != nullptr) pContral->WriteAccumulate();
    return true;
}

CMD_S_UserInfo UserScoreStore::buildUserInfo(const UserScoreStatus& status) {
    CMD_S_UserInfo info{};
    info.lScore = status.lUserScore;
    info.lExp = status.lExpression;
    info.lPearl = status.lUserPearl;
    info.wCannon = FishHelper::getNearScoreCannon(status.wLockCannon, status.lUserScore);
    info.wUnlockCannon = status.wLockCannon;
    return info;
}

void UserScoreStore::addUserInfo(AccountsHost& host, long long& lScore, long long& lPearl) {
    host.hostUpdateScore(static_cast<int32_t>(lScore), 0, static_cast<int32_t>(lPearl), 0, true,
                         true, 1.0f);
    host.hostSend(SUB_S_USER_INFO_CHANGED, nullptr, 0);
}
