#include "engine/platform/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

bool parseWholeNumber(const std::string& text, long long lo, long long hi, long long& out) {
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

bool parseRealNumber(const std::string& text, double lo, double hi, double& out) {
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
