// PayHelper: purchase bookkeeping, old purchase records and the product
// catalogue of "pay.ini".
//
// The bookkeeping (BigParams, "%ld|%d|%lld" under "__DATA_KEY_BIGPARAMS__")
// counts the days on which it was touched and the coins bought, and turns
// them into the purchase bonus of the day's big-fish budget. The catalogue
// gives the price text of the shop popups. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/common/BuyRecord.h"

struct BigParams {
    int32_t lUpdateTime;   // device time of the last change
    uint16_t wActiveDays;  // days on which the bookkeeping was touched
    int64_t lTotalGold;    // coins bought in total
};

// One product of "pay.ini".
struct MoneyPoint {
    float fPoint = 0.0f;       // price in points ("POINT")
    float fLocalPoint = 0.0f;  // local price ("LOCAL_POINT", read as an integer)
    std::string strTag;        // currency tag ("TAG")
};

class PayHelper {
public:
    // The purchase bonus of the big-fish budget: counts today and lGold
    // bought coins; 0 when nothing changed, else (coins bought / active days)
    // x PayBigRate, truncated. The first form reads PayBigRate from the
    // configuration.
    static long long checkAndAddActive(long long lGold);
    static long long checkAndAddActive(long long lGold, float fPayBigRate);
    // The stored bookkeeping; false when none (or unreadable) is stored.
    static bool loadBigParams(BigParams& params);
    static void saveBigParams(const BigParams& params);

    // Every record of "buyrecord.dat" (empty when the file is absent).
    static std::vector<BuyRecordInfo> loadBuyRecord();
    // Money of the paid records (flag 1, money > 0), logged per record.
    static int32_t sumOldPaidMoney();

    // Reads the products "0".."9" of the INI file (once unless bReload;
    // later calls keep the first result). False when the file does not load.
    static bool loadPayInfo(const char* fileName = "pay.ini", bool bReload = false);
    // Replaces the catalogue (tests).
    static void setPayInfo(std::vector<MoneyPoint> products);
    // Product i, or an empty product when the catalogue has none.
    static MoneyPoint getMoneyPoint(int index);
};

// The price text of the shop popups: the server keeps a currency tag and a
// rate (points per local unit).
class PayPriceText {
public:
    void setGGPayRmbRate(const char* szTag, float fRate);
    // Takes tag and rate from the first product, then the amount of points
    // in local money: "%s%.2f", or "%s%.0f" when that shows ".00". The text
    // is returned whole, however long the tag.
    std::string getGGPayRmbShow(int iAmount);

    const std::string& getTag() const { return m_strTag; }
    float getRate() const { return m_fRate; }

private:
    std::string m_strTag;
    float m_fRate = 0.0f;
};
