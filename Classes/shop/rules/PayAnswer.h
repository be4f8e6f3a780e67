// PayAnswer: the platform's answer to a purchase (command 100),
// "order number,channel,product id,amount,status".
//
// Read strictly: exactly five fields; an order number of 1..31 characters
// from letters, digits, '.', '_' and '-' (it names a store key); channel 100
// or 101; a product id of 1..67 characters without control characters;
// amount a decimal 0..2^31-1; status 0..4. Anything else is malformed and
// `why` says which field.
#pragma once

#include <string>

struct PayAnswer {
    std::string order;
    int channel = 0;
    std::string productId;
    int amount = 0;
    int status = 0;  // OrderManager::STATUS_*

    static bool parse(const std::string& text, PayAnswer& out, std::string& why);
    // Back to the platform's text form.
    std::string text() const;
};
