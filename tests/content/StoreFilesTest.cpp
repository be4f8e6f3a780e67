// Shop and wheel data: "pay.ini", "payInfo.json" and "spinRatio.json".
#include <json/json.h>

#include <cstdio>
#include <sstream>

#include "ContentTest.h"

namespace contenttest {
namespace {

class StoreFilesTest : public ContentTest {
protected:
    // Failures here are non-fatal, so a missing or malformed file still returns a root, and the
    // ASSERT checks in the callers are what stop the test.
    static Json::Value json(const std::string& name) {
        std::string text;
        EXPECT_TRUE(readShipped(name, text)) << name;
        Json::Value root;
        Json::CharReaderBuilder builder;
        std::string errors;
        std::istringstream in(text);
        EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << name << ": " << errors;
        return root;
    }
};

TEST_F(StoreFilesTest, PayIniGivesAShortPriceText) {
    IniCheck pay = ini("pay.ini", true);
    EXPECT_TRUE(pay.problems().empty()) << joinLines(pay.problems());
    ASSERT_TRUE(pay.hasSection("0"));
    for (const std::string& s : pay.sections()) {
        long long n = 0;
        // Section names are numbers from 0 to 9, and the first other name ends the test. Below, a
        // missing key counts as 0 and fails the same check as a value of 0.
        ASSERT_TRUE(parseInteger(s, n) && n >= 0 && n <= 9) << s;
        EXPECT_GT(pay.integer(s, "POINT").value_or(0), 0) << s;
        EXPECT_GT(pay.integer(s, "LOCAL_POINT").value_or(0), 0) << s;
        EXPECT_TRUE(pay.get(s, "TAG").has_value()) << s;
    }
    // The price text holds 19 characters: "%s%.2f" of the tag and a large amount.
    double rate = static_cast<double>(*pay.integer("0", "POINT")) /
                  static_cast<double>(*pay.integer("0", "LOCAL_POINT"));
    char text[64];
    // The amount is scaled by LOCAL_POINT / POINT. With equal points it prints as "99999999.00",
    // 11 characters, which leaves 8 for the tag. Cutting at 63 characters cannot hide an overlong
    // text, since 63 still exceeds 19.
    std::snprintf(text, sizeof text, "%s%.2f", pay.get("0", "TAG")->c_str(), 99999999.0 / rate);
    EXPECT_LE(std::string(text).size(), 19u) << text;
}

TEST_F(StoreFilesTest, PayInfoHoldsStringFieldsWithoutCommas) {
    Json::Value root = json("payInfo.json");
    // Each list has its own price field, which is checked together with the common fields below.
    const std::pair<const char*, const char*> lists[] = {{"googlepay", "price"},
                                                         {"bluepay_Thailand", "thb"},
                                                         {"bluepay_Indonesia", "idr"},
                                                         {"bluepay_Vietnam", "vnd"}};
    for (const auto& [list, price] : lists) {
        const Json::Value& products = root[list];
        // A list absent from the root comes back as a null value, which isArray rejects.
        ASSERT_TRUE(products.isArray() && products.size() > 0) << list;
        for (const Json::Value& p : products) {
            // Amounts are held as JSON strings; a bare number fails here, before the conversions
            // below.
            for (const char* field : {"name", "id", "type", price, "coins", "diamond", "breaks"}) {
                ASSERT_TRUE(p[field].isString()) << list << " " << field;
            }
            // The purchase request is a comma-separated text.
            for (const char* field : {"name", "id"}) {
                EXPECT_EQ(p[field].asString().find(','), std::string::npos) << list;
            }
            std::string type = p["type"].asString();
            ASSERT_TRUE(type == "1" || type == "2") << list;
            long long coins = std::stoll(p["coins"].asString());
            long long pearls = std::stoll(p["diamond"].asString());
            // Only the field that the type selects has to be positive: type 1 needs coins, type 2
            // needs diamond, and the other may be 0.
            EXPECT_GT(type == "1" ? coins : pearls, 0) << list << " " << p["id"].asString();
            EXPECT_GE(std::stoll(p["breaks"].asString()), 0);
            EXPECT_GT(std::stod(p[price].asString()), 0.0);
        }
    }
}

TEST_F(StoreFilesTest, WheelOddsSumToTenThousandAsTheGameTruncatesThem) {
    Json::Value root = json("spinRatio.json");
    const Json::Value& items = root["items"];
    ASSERT_EQ(items.size(), 10u);
    int freeSum = 0, paidSum = 0;
    for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
        const Json::Value& it = items[i];
        EXPECT_EQ(it["id"].asInt(), static_cast<int>(i)) << "items in id order";
        int type = it["type"].asInt();
        EXPECT_TRUE(type >= 1 && type <= 3);
        if (i == 9) {
            EXPECT_EQ(type, 3) << "item 9 spins again";
            EXPECT_EQ(it["count"].asInt(), 0);
        } else {
            EXPECT_NE(type, 3);
            EXPECT_GT(it["count"].asInt(), 0);
        }
        // Each ratio becomes int(ratio x 10000), summed into running totals.
        freeSum += static_cast<int>(it["freeRatio"].asDouble() * 10000);
        paidSum += static_cast<int>(it["paidRatio"].asDouble() * 10000);
    }
    EXPECT_EQ(freeSum, 10000);
    EXPECT_EQ(paidSum, 10000);
}

}  // namespace
}  // namespace contenttest
