/*
 * Derives what the shop shows, sends and counts for a pack from its catalogue record, the channel
 * and the country code. The functions keep no state; the currency from currencyOf is meant to be
 * passed on to priceText and payText, so both name the same one.
 */
#include "Classes/shop/rules/ShopOffer.h"

#include <cstdlib>

#include "Classes/platform/JniSink.h"
#include "Classes/platform/commerce/SkuInfoManager.h"

bool ShopOffer::carrierOffered(int countryCode, bool localPayOpen) {
    return localPayOpen && (countryCode == 62 || countryCode == 66 || countryCode == 84);
}

std::string ShopOffer::currencyOf(int channel, int countryCode) {
    if (channel == SkuInfoManager::CHANNEL_CARRIER)
        return JniSink::getCurrencyCodeByCountryId(countryCode);
    return "USD";
}

// For channel 100, name Pack, id p1, 500 coins, 0 pearls and a USD price of 0.99 the result is
// "100,Pack,p1,Coins:500;Diamond:0;NoAd:No,USD,0.99".
std::string ShopOffer::payText(int channel, const SkuInfo& sku, const std::string& currency) {
    return std::to_string(channel) + "," + sku.name + "," + sku.id + ",Coins:" + sku.coins +
           ";Diamond:" + sku.diamond + ";NoAd:No," + currency + "," + sku.price;
}

std::string ShopOffer::amountText(const SkuInfo& sku) {
    return sku.isCoinPack() ? sku.coins : sku.diamond;
}

std::string ShopOffer::priceText(const SkuInfo& sku, const std::string& currency) {
    return currency + " " + sku.price;
}

std::string ShopOffer::bonusText(const SkuInfo& sku) {
    // atoi gives 0 for text that does not start with a number, so such a value shows no bonus,
    // just like "0"; "20" gives "+20%".
    if (sku.breaks.empty() || std::atoi(sku.breaks.c_str()) == 0) return "";
    return "+" + sku.breaks + "%";
}

const char* ShopOffer::clickEvent(int channel) {
    return channel == SkuInfoManager::CHANNEL_CARRIER ? "e_id_shop_bp_item_clicked"
                                                      : "e_id_shop_gp_item_clicked";
}

const char* ShopOffer::successEvent(int channel) {
    return channel == SkuInfoManager::CHANNEL_CARRIER ? "e_id_shop_bp_item_pay_success"
                                                      : "e_id_shop_gp_item_pay_success";
}
