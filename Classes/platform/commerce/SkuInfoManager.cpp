/*
 * Turns the JSON product catalogue into a store list and a carrier list, and works out what a pack
 * credits and which picture it gets. load reads the file and passes its text to loadFromText,
 * which empties both lists before it parses, so a failed reload keeps nothing of the earlier
 * catalogue. Fields stay text and are parsed as numbers only when an amount or a picture is asked
 * for. Lookups return pointers into the lists, and the next load invalidates them.
 */
#include "Classes/platform/commerce/SkuInfoManager.h"

#include <json/json.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

namespace {

std::int64_t withBonus(const std::string& amount, const std::string& breaks) {
    float a = static_cast<float>(std::atof(amount.c_str()));
    float b = static_cast<float>(std::atof(breaks.c_str()));
    // Amount "1000" with bonus "50" gives 1000 * 1.5 = 1500; an empty bonus parses as 0 and leaves
    // the amount as it is. The later cast drops any fraction.
    const float credited = a * (1.0f + b / 100.0f);
    // The catalogue comes from outside: an amount that is not a number or
    // lies beyond int64 credits nothing instead of an undefined value.
    constexpr float kLimit = 9223372036854775808.0f;  // 2^63
    // The range test is negated so that NaN, which fails every comparison, lands here too. The
    // upper bound is exclusive because 2^63 itself does not fit into int64, while -2^63 does.
    if (!(credited >= -kLimit && credited < kLimit)) {
        engine::log("payInfo: amount %s with bonus %s out of range, credits 0", amount.c_str(),
                    breaks.c_str());
        return 0;
    }
    return static_cast<std::int64_t>(credited);
}

std::vector<SkuInfo> readList(const Json::Value& root, const char* listName,
                              const char* priceMember) {
    std::vector<SkuInfo> out;
    const Json::Value& list = root[listName];
    // A missing list reads as a null value, which is not an array, and so gives an empty list.
    if (!list.isArray()) return out;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& e = list[i];
        // Skipped entries leave no gap: a product's index counts the accepted entries, not the
        // positions in the JSON array.
        if (!e.isObject()) continue;
        auto text = [&e](const char* key) {
            const Json::Value& v = e[key];
            // A number or flag reads as its text; a list or an object (which
            // asString would throw on) reads as no text, like a missing key.
            return !v.isNull() && v.isConvertibleTo(Json::stringValue) ? v.asString()
                                                                       : std::string();
        };
        // The values follow the declaration order of SkuInfo, so reordering its fields means
        // reordering these.
        out.push_back(SkuInfo{text("name"), text("id"), text("type"), text(priceMember),
                              text("coins"), text("diamond"), text("breaks")});
    }
    return out;
}

}  // namespace

std::int64_t SkuInfo::creditedCoins() const {
    return withBonus(coins, breaks);
}
std::int64_t SkuInfo::creditedPearls() const {
    return withBonus(diamond, breaks);
}

std::string SkuInfo::pictureName() const {
    // The base amount decides, without the bonus: 100000 coins still show coin1.png, 100001 show
    // coin2.png. Any type other than "1" is sized by its pearls.
    if (isCoinPack()) {
        long long n = std::atoll(coins.c_str());
        if (n <= 100000) return "coin1.png";
        if (n <= 499999) return "coin2.png";
        if (n <= 999999) return "coin3.png";
        return "coin4.png";
    }
    return std::atoll(diamond.c_str()) <= 999 ? "diamond.png" : "diamond2.png";
}

SkuInfoManager& SkuInfoManager::getInstance() {
    static SkuInfoManager instance;
    return instance;
}

bool SkuInfoManager::load(const std::string& fileName, int countryCode) {
    std::string text;
    if (!engine::FileUtils::getInstance().readFile(fileName, text)) {
        engine::log("%s: cannot be read, the shop is empty", fileName.c_str());
        m_store.clear();
        m_carrier.clear();
        return false;
    }
    return loadFromText(text, countryCode, fileName);
}

bool SkuInfoManager::loadFromText(const std::string& text, int countryCode,
                                  const std::string& source) {
    m_store.clear();
    m_carrier.clear();
    Json::Value root;
    std::string errors;
    if (!engine::parseJsonText(text, root, errors) || !root.isObject()) {
        engine::log("%s: not a product catalogue: %s", source.c_str(), errors.c_str());
        return false;
    }
    m_store = readList(root, "googlepay", "price");
    // Any other country leaves the carrier list empty, and the load still succeeds.
    switch (countryCode) {
        case 66:
            m_carrier = readList(root, "bluepay_Thailand", "thb");
            break;
        case 62:
            m_carrier = readList(root, "bluepay_Indonesia", "idr");
            break;
        case 84:
            m_carrier = readList(root, "bluepay_Vietnam", "vnd");
            break;
        default:
            break;
    }
    return true;
}

const std::vector<SkuInfo>& SkuInfoManager::list(int channel) const {
    // Every channel number other than 101 reads the store list.
    return channel == CHANNEL_CARRIER ? m_carrier : m_store;
}

const SkuInfo* SkuInfoManager::getSkuInfoByIndex(int index, int channel) const {
    const auto& l = list(channel);
    if (index < 0 || static_cast<std::size_t>(index) >= l.size()) {
        FISH_CHECK_FAILED();
        return nullptr;
    }
    return &l[static_cast<std::size_t>(index)];
}

const SkuInfo* SkuInfoManager::getSkuInfoByID(const std::string& id, int channel) const {
    for (const auto& s : list(channel)) {
        if (s.id == id) return &s;
    }
    return nullptr;
}
