/*
 * Keeps the totals behind the purchase bonus, adds up old paid records and turns point amounts
 * into local price text. The bonus record lives in local storage and is read and written back on
 * each checkAndAddActive call. The product catalogue is one table in memory, filled from the file
 * or by setPayInfo and then reused. PayPriceText has the catalogue loaded first, takes tag and
 * rate from product 0 and formats the amount with them.
 */
#include "Classes/server/accounts/PayHelper.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/ReadFileUtil.h"
#include "Classes/core/ServerConfig.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"

namespace {

constexpr int kProductCount = 10;

struct PayCatalogue {
    bool bLoaded = false;
    std::vector<MoneyPoint> products;
};

// The table is created on first use and shared by the loading, replacing and reading methods.
PayCatalogue& catalogue() {
    static PayCatalogue c;
    return c;
}

}  // namespace

bool PayHelper::loadBigParams(BigParams& params) {
    char text[128] = {0};
    LocalDataUtil::getBigParams(text, sizeof(text));
    long time = 0;
    int days = 0;
    long long gold = 0;
    // All three numbers must be read, otherwise params stays untouched and the caller starts a new
    // record.
    if (std::sscanf(text, "%ld|%d|%lld", &time, &days, &gold) != 3) return false;
    params.lUpdateTime = static_cast<int32_t>(time);
    params.wActiveDays = static_cast<uint16_t>(days);
    params.lTotalGold = gold;
    return true;
}

void PayHelper::saveBigParams(const BigParams& params) {
    char text[128];
    std::snprintf(text, sizeof(text), "%ld|%d|%lld", static_cast<long>(params.lUpdateTime),
                  static_cast<int>(params.wActiveDays), static_cast<long long>(params.lTotalGold));
    LocalDataUtil::setBigParams(text);
}

long long PayHelper::checkAndAddActive(long long lGold) {
    return checkAndAddActive(lGold, ServerConfig::sharedCfg()->PayBigRate);
}

long long PayHelper::checkAndAddActive(long long lGold, float fPayBigRate) {
    const int32_t now = DateUtil::GetSystemSecond();
    BigParams params{};
    bool bChanged = false;
    // A first call counts as day one and as a change, even with no coins bought.
    if (!loadBigParams(params)) {
        params.lUpdateTime = now;
        params.wActiveDays = 1;
        params.lTotalGold = lGold;
        bChanged = true;
    } else {
        // The date is compared with the last change, so several calls on one day raise the day
        // count once.
        if (!DateUtil::CheckSameDate(params.lUpdateTime, now)) {
            params.lUpdateTime = now;
            params.wActiveDays = static_cast<uint16_t>(params.wActiveDays + 1);
            bChanged = true;
        }
        // A purchase counts as a change on an already counted day too, so it yields a new bonus. A
        // call with no coins on such a day changes nothing and returns 0.
        if (lGold > 0) {
            params.lUpdateTime = now;
            params.lTotalGold += lGold;
            bChanged = true;
        }
    }
    saveBigParams(params);
    if (!bChanged) return 0;
    // A stored day count of 0 (a damaged record) counts as one day.
    const long long days = params.wActiveDays != 0 ? params.wActiveDays : 1;
    // The division is done in whole numbers before the conversion. With 3 days and 60000 coins
    // stored, buying 20000 on a new day gives 80000 / 4 = 20000, and a rate of 0.5 makes the bonus
    // 10000.
    const float average = static_cast<float>(params.lTotalGold / days);
    return static_cast<long long>(average * fPayBigRate);
}

std::vector<BuyRecordInfo> PayHelper::loadBuyRecord() {
    std::vector<BuyRecordInfo> list;
    LocalDataUtil::readFileBuyRecord(list);
    return list;
}

int32_t PayHelper::sumOldPaidMoney() {
    const std::vector<BuyRecordInfo> list = loadBuyRecord();
    int32_t total = 0;
    for (const BuyRecordInfo& record : list) {
        if (record.cbPaid == 1 && record.nMoney > 0) {
            engine::log("Old Money one money:%d", record.nMoney);
            // Damaged records must not overflow the sum: it stops at the
            // largest amount the player record holds.
            total = static_cast<int32_t>(
                std::min<int64_t>(static_cast<int64_t>(total) + record.nMoney, INT32_MAX));
        }
    }
    // The size logged is that of the whole list, unpaid records included, while the money covers
    // the paid ones.
    engine::log("Old Money size :%d,money:%d", static_cast<int>(list.size()), total);
    return total;
}

namespace {
// Highest price a product of the catalogue may have.
constexpr double kMaxPrice = 1000000000.0;
}  // namespace

bool PayHelper::loadPayInfo(const char* fileName, bool bReload) {
    PayCatalogue& c = catalogue();
    // Once something is loaded, fileName is ignored unless bReload is set.
    if (c.bLoaded && !bReload) return true;
    ReadFileUtil reader;
    // Returning before the clear keeps an earlier catalogue intact when a reload fails. After a
    // failed first load bLoaded stays false, so the next call tries again.
    if (!reader.ReadFileData(fileName)) return false;
    c.products.clear();
    char section[16];
    for (int i = 0; i < kProductCount; ++i) {
        std::snprintf(section, sizeof(section), "%d", i);
        MoneyPoint product;
        std::string value;
        // POINT is a plain number (not a percent), read as written; a price
        // must be a finite amount.
        if (reader.findValue("POINT", section, value)) {
            double point = 0;
            if (engine::parseRealNumber(value, 0.0, kMaxPrice, point)) {
                product.fPoint = static_cast<float>(point);
            } else {
                engine::logLine(engine::LogLevel::Error,
                                "%s [%s] POINT=%s: not a number from 0 to %.0f, 0 used", fileName,
                                section, value.c_str(), kMaxPrice);
            }
        }
        product.fLocalPoint = static_cast<float>(reader.GetValueInRange(
            "LOCAL_POINT", section, 0, static_cast<long long>(kMaxPrice), 0));
        if (reader.findValue("TAG", section, value)) product.strTag = value;
        // A product is added even when its section has no values, so the index in the list stays
        // equal to the section number.
        c.products.push_back(product);
    }
    c.bLoaded = true;
    return true;
}

void PayHelper::setPayInfo(std::vector<MoneyPoint> products) {
    PayCatalogue& c = catalogue();
    c.products = std::move(products);
    // Marking the table as loaded keeps the loadPayInfo call in getGGPayRmbShow from replacing
    // these products with those of the file.
    c.bLoaded = true;
}

MoneyPoint PayHelper::getMoneyPoint(int index) {
    const PayCatalogue& c = catalogue();
    // The negative check comes first because a negative index would turn into a huge one in the
    // unsigned comparison.
    if (index < 0 || static_cast<std::size_t>(index) >= c.products.size()) return MoneyPoint{};
    return c.products[static_cast<std::size_t>(index)];
}

void PayPriceText::setGGPayRmbRate(const char* szTag, float fRate) {
    // A std::string must not be built from a null pointer, so a null tag becomes an empty one.
    m_strTag = szTag != nullptr ? szTag : "";
    m_fRate = fRate;
}

std::string PayPriceText::getGGPayRmbShow(int iAmount) {
    PayHelper::loadPayInfo();
    const MoneyPoint first = PayHelper::getMoneyPoint(0);
    // The rate is points per local unit, so the amount is divided by it. With POINT 100 and
    // LOCAL_POINT 2 the rate is 50, and 125 points show as 2.50 after the tag.
    setGGPayRmbRate(first.strTag.c_str(), first.fPoint / first.fLocalPoint);

    const float value = static_cast<float>(iAmount) / m_fRate;
    // The first snprintf just measures, so the string can be sized to fit a tag of any length. The
    // second call is given one more byte for the terminator, which falls on the string's own.
    const int n = std::snprintf(nullptr, 0, "%s%.2f", m_strTag.c_str(), value);
    std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, "%s%.2f", m_strTag.c_str(), value);
    // Whole amounts lose their decimals: at a rate of 50, 150 points first give 3.00 and then 3.
    // The text is measured again because it is now shorter.
    if (text.find(".00") != std::string::npos) {
        const int m = std::snprintf(nullptr, 0, "%s%.0f", m_strTag.c_str(), value);
        text.assign(static_cast<std::size_t>(m > 0 ? m : 0), '\0');
        std::snprintf(text.data(), text.size() + 1, "%s%.0f", m_strTag.c_str(), value);
    }
    return text;
}
