// What the shop offers: channels by country, the purchase text and the
// captions and pictures of a pack.
#include "Classes/shop/rules/ShopOffer.h"

#include <gtest/gtest.h>

#include "Classes/platform/commerce/SkuInfoManager.h"

namespace {

// Checks the shop's rules without a screen or a store: which countries get the carrier channel,
// which currency belongs to a price list, and how a pack becomes captions, a purchase text, a
// picture and a credited amount. The tests build packs with this helper, which fixes name, id and
// price and varies the amounts, given as text as in the catalogue.
SkuInfo pack(const char* type, const char* coins, const char* pearls, const char* breaks) {
    SkuInfo s;
    s.name = "coins_m";
    s.id = "fish.coin.2";
    s.type = type;
    s.price = "4.99";
    s.coins = coins;
    s.diamond = pearls;
    s.breaks = breaks;
    return s;
}

TEST(ShopOfferTest, CarrierChannelOnlyForItsCountriesWithLocalPayOpen) {
    // Both conditions are needed: 66 with local pay closed gets no carrier, and neither do
    // countries 1 and 0 with it open.
    struct Case {
        int country;
        bool open, offered;
    } cases[] = {{62, true, true},   {66, true, true}, {84, true, true},
                 {66, false, false}, {1, true, false}, {0, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ShopOffer::carrierOffered(c.country, c.open), c.offered) << c.country;
}

// The store's list is priced in dollars in every country; a carrier list is
// the country's own: a price is shown and sent in the currency of its figure.
TEST(ShopOfferTest, PricesAreInTheCurrencyOfTheirList) {
    // The channel decides first: country 66 pays USD on 100 but THB on 101.
    struct Case {
        int channel, country;
        const char* currency;
    } cases[] = {
        {100, 1, "USD"},  {100, 66, "USD"}, {100, 62, "USD"}, {100, 84, "USD"},
        {101, 66, "THB"}, {101, 62, "IDR"}, {101, 84, "VND"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopOffer::currencyOf(c.channel, c.country), c.currency)
            << c.channel << " in " << c.country;
}

TEST(ShopOfferTest, PurchaseTextAndCaptions) {
    const SkuInfo coins = pack("1", "110000", "0", "10");
    // The purchase text carries the amount before the bonus: 110000, although this pack's 10 %
    // would credit 121000.
    EXPECT_EQ(ShopOffer::payText(100, coins, "USD"),
              "100,coins_m,fish.coin.2,Coins:110000;Diamond:0;NoAd:No,USD,4.99");
    EXPECT_EQ(ShopOffer::amountText(coins), "110000");
    EXPECT_EQ(ShopOffer::priceText(coins, "THB"), "THB 4.99");
    EXPECT_EQ(ShopOffer::bonusText(coins), "+10%");
    EXPECT_EQ(ShopOffer::bonusText(pack("1", "1", "0", "0")), "");
    EXPECT_EQ(ShopOffer::amountText(pack("2", "0", "550", "0")), "550");
}

TEST(ShopOfferTest, PackPicturesAndCreditedAmounts) {
    // The picture follows the amount before the bonus: 100000 coins stay on coin1.png although
    // 120000 are credited, while 100001 move to coin2.png. The other rows sit at the edges too,
    // such as 999 and 1000 pearls.
    struct Case {
        const char* type;
        const char* coins;
        const char* pearls;
        const char* breaks;
        const char* picture;
        long long creditedCoins, creditedPearls;
    } cases[] = {
        {"1", "100000", "0", "20", "coin1.png", 120000, 0},
        {"1", "100001", "0", "0", "coin2.png", 100001, 0},
        {"1", "499999", "0", "0", "coin2.png", 499999, 0},
        {"1", "999999", "0", "0", "coin3.png", 999999, 0},
        {"1", "1000000", "0", "0", "coin4.png", 1000000, 0},
        {"2", "0", "999", "0", "diamond.png", 0, 999},
        {"2", "0", "1000", "10", "diamond2.png", 0, 1100},
    };
    for (const Case& c : cases) {
        const SkuInfo s = pack(c.type, c.coins, c.pearls, c.breaks);
        EXPECT_EQ(s.pictureName(), c.picture) << c.coins << "/" << c.pearls;
        EXPECT_EQ(s.creditedCoins(), c.creditedCoins) << c.coins;
        EXPECT_EQ(s.creditedPearls(), c.creditedPearls) << c.pearls;
    }
}

}  // namespace
