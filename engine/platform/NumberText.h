// Strict reading of numbers written as text (options, data files, stored
// records).
//
// The whole text must be the number (no trailing junk, no empty text), it
// must fit its type (an overflow is an error, never a saturated or wrapped
// value) and it must lie in the range the caller gives. Real numbers must
// be finite: "nan", "inf" and values that round to zero or overflow are
// refused.
//
// Header-only, so the build tools (which link nothing of the engine) read
// their command lines with it too.
#pragma once

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

// A decimal whole number with an optional sign, in [lo, hi].
inline bool parseWholeNumber(const std::string& text, long long lo, long long hi, long long& out) {
    const char* begin = text.c_str();
    // strtoll skips leading spaces and accepts a "0x" nowhere here (base 10);
    // a leading space is still not part of a number.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(begin, &end, 10);
    if (end == begin || *end != '\0' || errno == ERANGE) return false;
    if (end != begin + text.size()) return false;  // an embedded NUL
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// A finite real number in [lo, hi]. A value so small that it underflows
// (1e-400) is refused rather than read as 0.
inline bool parseRealNumber(const std::string& text, double lo, double hi, double& out) {
    const char* begin = text.c_str();
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || end != begin + text.size()) return false;
    if (errno == ERANGE || !std::isfinite(v)) return false;
    if (!(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

}  // namespace engine
