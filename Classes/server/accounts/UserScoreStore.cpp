/*
 * Turns the stored text line into a playable player record and back. Loading checks the line,
 * falls back to first-login values when there is none to use, corrects values out of range, stores
 * the result and then merges old purchase totals. Saving renders the record into one line and
 * hands it to LocalDataUtil. The functions hold no state of their own: the caller owns the
 * UserScoreStatus, and its lChangeScore is the mark by which WriteScore decides whether an
 * unforced save is due.
 */
#include "Classes/server/accounts/UserScoreStore.h"

#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/AccountsHost.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/accounts/PayHelper.h"
#include "engine/platform/Log.h"

#include <string>

bool UserScoreStore::CheckSavedLine(const char* text, std::string& why) {
    UserScoreStatus parsed{};
    if (!ParseUserScoreLine(text, parsed, why)) return false;
    // The unlocked multiple must be a step of the ladder ("lock.ini"), when
    // there is one to ask.
    g_GlobalUnits.loadLockInfo();
    // An empty ladder skips this test, so a record is not refused merely because there is no list
    // to compare it with.
    if (!g_GlobalUnits.getLockCannonList().empty() &&
        g_GlobalUnits.getLockCannon(parsed.wLockCannon) == nullptr) {
        why = "unlocked multiple " + std::to_string(parsed.wLockCannon) + " is not on the ladder";
        return false;
    }
    return true;
}

int32_t UserScoreStore::LoadLocalData(UserScoreStatus& status) {
    char text[kUserScoreLineMax + 1] = {0};
    LocalDataUtil::GetUserScore(text, sizeof(text));
    engine::log("LoadLocalData:%s", text);

    status = UserScoreStatus{};
    std::string why;
    // An empty text is a first start and not an error: it is neither checked nor kept aside.
    // CheckSavedLine parses into its own temporary, so status still holds only defaults
    // afterwards.
    const bool valid = text[0] != '\0' && CheckSavedLine(text, why);
    if (text[0] != '\0' && !valid) {
        // A record that is not one (damaged, edited, from elsewhere) is kept
        // for a look and never written over in silence: the player starts
        // from the first-login values and is told once.
        LocalDataUtil::SaveRejectedUserScore(text);
        engine::logLine(engine::LogLevel::Error,
                        "LoadLocalData: saved record \"%s\" refused (%s); kept under %s, the "
                        "player starts over",
                        text, why.c_str(), StoreKeys::kUserScoreRejected);
    }
    if (valid && CharToUserScore(status, text)) {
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
    // Applies to loaded and new records alike, and before SaveLine, so the stored line is already
    // capped. A line saved with 10000 selected and 1000 unlocked comes back with 1000 selected.
    if (status.wCannon > status.wLockCannon) status.wCannon = status.wLockCannon;
    if (status.lExpression > 0) LocalDataUtil::SaveGuide(true);
    SaveLine(status);

    // Money paid before the record kept it lives only in the purchase records.
    const int32_t oldMoney = PayHelper::sumOldPaidMoney();
    // Either field being 0 is enough, and the old total replaces nPayMoney, it is not added. This
    // happens after SaveLine, so the values reach storage with a later save.
    if ((status.nVipLevel == 0 || status.nPayMoney == 0) && oldMoney != 0) {
        status.nPayMoney = oldMoney;
        FishHelper::findVIP(oldMoney, status.nVipLevel);
    }
    return static_cast<int32_t>(LocalDataUtil::getLowReceive());
}

bool UserScoreStore::SaveLine(const UserScoreStatus& status) {
    char line[kUserScoreLineMax + 1];
    const int n = UserScoreToChar(&status, line, sizeof(line));
    return LocalDataUtil::SaveUserScore(line, static_cast<std::size_t>(n));
}

bool UserScoreStore::WriteScore(UserScoreStatus& status, const FishContral* pContral, int bForce) {
    if (bForce == 0 && status.lChangeScore == 0) return false;
    // Cleared here so that the next unforced call returns at the check above unless coins have
    // changed again.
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
    // This is the multiple suggested for the coins at hand, not the selected status.wCannon.
    info.wCannon = FishHelper::getNearScoreCannon(status.wLockCannon, status.lUserScore);
    info.wUnlockCannon = status.wLockCannon;
    return info;
}

void UserScoreStore::addUserInfo(AccountsHost& host, long long& lScore, long long& lPearl) {
    // The two zeros are experience and the unlocked multiple. The amounts are credited before the
    // notification because that carries no data, so whoever reacts to it finds the new totals in
    // the record.
    host.hostUpdateScore(static_cast<int32_t>(lScore), 0, static_cast<int32_t>(lPearl), 0, true,
                         true, 1.0f);
    host.hostSend(SUB_S_USER_INFO_CHANGED, nullptr, 0);
}
