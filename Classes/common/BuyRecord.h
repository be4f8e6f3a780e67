// One purchase record of "buyrecord.dat": fixed 52 bytes, appended one after
// another. The paid flag (byte 33) and the money (int32 at byte 36) are read
// back when the player record is loaded; the purchase time follows them.
#pragma once

#include <cstddef>
#include <cstdint>

struct BuyRecordInfo {
    char szOrderNum[33];  // order name, zero-terminated
    std::uint8_t cbPaid;  // 1 = paid
    std::uint8_t cbReserved[2];
    std::int32_t nMoney;    // money paid
    std::int32_t lBuyTime;  // seconds since the epoch
    std::uint8_t cbSpare[8];
};

static_assert(sizeof(BuyRecordInfo) == 52, "buyrecord.dat records are 52 bytes");
static_assert(offsetof(BuyRecordInfo, cbPaid) == 33, "paid flag at byte 33");
static_assert(offsetof(BuyRecordInfo, nMoney) == 36, "money at byte 36");
static_assert(offsetof(BuyRecordInfo, lBuyTime) == 40, "purchase time at byte 40");
