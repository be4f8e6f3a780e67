/*
 * Turns the comma-separated purchase answer into a PayAnswer and back. Parsing splits the text,
 * then checks the fields from left to right and stops at the first bad one. The output is written
 * only after every check has passed, so a refused answer leaves it untouched.
 */
#include "Classes/shop/rules/PayAnswer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {
std::vector<std::string> split(const std::string& s) {
    // Starting with one field keeps empty ones: "" gives one field, "a,,b" three, and a trailing
    // comma adds an empty last one.
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == ',')
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

bool number(const std::string& s, long lo, long hi, long& out) {
    if (s.empty() || s.size() > 10) return false;
    // Digits only, because strtol would also take signs and leading spaces; leading zeros pass, so
    // "007" reads as 7.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // strtol never clears errno, so an old error would refuse a good number.
    errno = 0;
    const long v = std::strtol(s.c_str(), nullptr, 10);
    if (errno != 0 || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool orderChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}
}  // namespace

bool PayAnswer::parse(const std::string& text, PayAnswer& out, std::string& why) {
    const std::vector<std::string> f = split(text);
    if (f.size() != 5) {
        why = "expected 5 fields, found " + std::to_string(f.size());
        return false;
    }
    if (f[0].empty() || f[0].size() > 31) {
        why = "order number empty or longer than 31";
        return false;
    }
    for (char c : f[0]) {
        if (!orderChar(c)) {
            why = "order number holds an unexpected character";
            return false;
        }
    }
    long channel = 0, amount = 0, status = 0;
    if (!number(f[1], 100, 101, channel)) {
        why = "channel is not 100 or 101";
        return false;
    }
    if (f[2].empty() || f[2].size() > 67) {
        why = "product id empty or longer than 67";
        return false;
    }
    for (char c : f[2]) {
        // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative and have
        // them refused here.
        if (static_cast<unsigned char>(c) < 0x20) {
            why = "product id holds a control character";
            return false;
        }
    }
    if (!number(f[3], 0, INT_MAX, amount)) {
        why = "amount is not a number 0..2147483647";
        return false;
    }
    if (!number(f[4], 0, 4, status)) {
        why = "status is not 0..4";
        return false;
    }
    out.order = f[0];
    out.channel = static_cast<int>(channel);
    out.productId = f[2];
    out.amount = static_cast<int>(amount);
    out.status = static_cast<int>(status);
    return true;
}

std::string PayAnswer::text() const {
    return order + "," + std::to_string(channel) + "," + productId + "," + std::to_string(amount) +
           "," + std::to_string(status);
}
