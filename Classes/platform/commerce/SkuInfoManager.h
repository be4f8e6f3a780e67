// Product catalogue of the shop, read once from "payInfo.json".
//
// Channel 100 is the store channel (list "googlepay"); channel 101 is the
// carrier channel, whose list depends on the country code: 66 →
// "bluepay_Thailand", 62 → "bluepay_Indonesia", 84 → "bluepay_Vietnam".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SkuInfo {
    std::string name;
    std::string id;     // product id of the payment service
    std::string type;   // "1" coin pack, "2" pearl pack
    std::string price;  // in the channel's currency
    std::string coins;
    std::string diamond;  // pearls
    std::string breaks;   // bonus in percent

    bool isCoinPack() const { return type == "1"; }
    // Amounts credited: int64(amount × (1 + breaks ÷ 100)) computed in floats;
    // 0 (logged) when that is not a number or lies beyond int64.
    std::int64_t creditedCoins() const;
    std::int64_t creditedPearls() const;
    // Shop picture by pack size ("coin1.png".."coin4.png", "diamond.png", "diamond2.png").
    std::string pictureName() const;
};

class SkuInfoManager {
public:
    enum { CHANNEL_STORE = 100, CHANNEL_CARRIER = 101 };

    static SkuInfoManager& getInstance();

    // Reads the catalogue; the carrier list follows countryCode. False (and an
    // empty catalogue, logged) when the file is missing or not valid JSON.
    bool load(const std::string& fileName, int countryCode);
    // Parses catalogue text (used by load and by tests).
    bool loadFromText(const std::string& text, int countryCode, const std::string& source);

    // The product at index of the channel's list; nullptr (with the failed
    // check logged) outside the list.
    const SkuInfo* getSkuInfoByIndex(int index, int channel) const;
    // The first product of the channel with that id, or nullptr.
    const SkuInfo* getSkuInfoByID(const std::string& id, int channel) const;
    const std::vector<SkuInfo>& list(int channel) const;

private:
    std::vector<SkuInfo> m_store;
    std::vector<SkuInfo> m_carrier;
};
