// ShopOffer: what the shop offers a player.
//   carrierOffered: channel 101 only for Indonesia (62), Thailand (66) and
//     Vietnam (84), and only when the payment configuration answered open;
//   payText: the purchase description sent with command 100,
//     "%d,%s,%s,Coins:%s;Diamond:%s;NoAd:No,%s,%s" (channel, name, id, coins,
//     pearls, currency, price);
//   currencyOf: the currency a channel's price figures are in: the store's
//     list ("price") is priced in US dollars wherever the player is; a
//     carrier list is the player's country's own (THB, IDR or VND);
//   amountText / priceText / bonusText: the captions of one pack.
#pragma once

#include <string>

struct SkuInfo;

class ShopOffer {
public:
    static bool carrierOffered(int countryCode, bool localPayOpen);
    static std::string currencyOf(int channel, int countryCode);
    static std::string payText(int channel, const SkuInfo& sku, const std::string& currency);
    // Coins of a coin pack, pearls of a pearl pack.
    static std::string amountText(const SkuInfo& sku);
    static std::string priceText(const SkuInfo& sku, const std::string& currency);
    // "+N%" when the pack carries a bonus, "" otherwise.
    static std::string bonusText(const SkuInfo& sku);
    // The analytics events of a click and of a success by channel.
    static const char* clickEvent(int channel);
    static const char* successEvent(int channel);
};
