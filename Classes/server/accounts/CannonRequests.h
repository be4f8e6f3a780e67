// CannonRequests: the cannon change (104), the cannon unlock (108) and the
// scene unlock (111).
//
// Each checks the request against the record and the tables of "lock.ini"
// (prices come from the table, never from the view), charges through the
// host's score operation and sends the reply. A refusal logs the failed
// check, sends nothing and returns 0. Records shorter than their layout are
// refused without being read.
#pragma once

#include <cstdint>

class AccountsHost;

class CannonRequests {
public:
    // Request 104: refused unless wDataSize is exactly 6.
    static int OnChangeCannon(AccountsHost& host, const void* pData, uint16_t wDataSize);
    // The change itself (also the super-cannon skill's start and end):
    // applied when allowed and unlocked, always answered with 103.
    static int OnChangeCannon(AccountsHost& host, uint16_t wCannon);
    // Request 108: unlock the next ladder step for its coin price.
    static int OnUnLockCannon(AccountsHost& host, const void* pData, uint16_t wDataSize);
    // Request 111: unlock a scene for its pearl price; pays multiple needed x 50 coins.
    static int OnLockScene(AccountsHost& host, const void* pData, uint16_t wDataSize);
};
