// UserScoreStore: loading and saving the player record.
//
// The record is one text line under "__DATA_KEY_USERSCORESTATUS__", saved
// together with the profit-control accounts. The server holds the record
// (m_UserScoreStatus); its LoadLocalData, WriteScore and addUserInfo forward
// here.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/core/CMD_Fish.h"
#include "Classes/server/accounts/UserScoreStatus.h"

class AccountsHost;
class FishContral;

class UserScoreStore {
public:
    // Loads or creates the record: a first start gets InitScore coins,
    // InitPearl pearls, multiple 1 and the three settings on; negative
    // coins, pearls, VIP level, paid money and gift flag are corrected to 0;
    // the current multiple is kept at or below the unlocked one. The line is
    // stored at once, then money paid in old purchase records is taken over.
    // A saved line that is not a whole valid record (ParseUserScoreLine,
    // and the unlocked multiple on the ladder) is refused: it is kept under
    // StoreKeys::kUserScoreRejected, one error line names it and the reason,
    // and the record starts as a first start.
    // Returns the time of the last relief-timetable claim (m_lBeforeLowTime).
    static int32_t LoadLocalData(UserScoreStatus& status);
    // Whether a saved line is a record to load; why says what is wrong.
    static bool CheckSavedLine(const char* text, std::string& why);
    // Stores the save line (nothing else).
    static bool SaveLine(const UserScoreStatus& status);
    // With bForce 0 and no coin change since the last save: false, nothing
    // written. Otherwise clears lChangeScore, stores the line and the
    // accounts (when pContral is given) and returns true.
    static bool WriteScore(UserScoreStatus& status, const FishContral* pContral, int bForce);

    // Notification 112 for the record: coins, experience, pearls, the
    // suggested multiple for the coins and the unlocked multiple.
    static CMD_S_UserInfo buildUserInfo(const UserScoreStatus& status);
    // A reward popup's credit: both amounts (as 32-bit values) through the
    // score operation, then notification 133 so the level refreshes.
    static void addUserInfo(AccountsHost& host, long long& lScore, long long& lPearl);
};
