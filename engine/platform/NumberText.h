// Strict reading of numbers written as text (options, data files, stored
// records).
//
// The whole text must be the number (no trailing junk, no empty text), it
// must fit its type (an overflow is an error, never a saturated or wrapped
// value) and it must lie in the range the caller gives. Real numbers must
// be finite: "nan", "inf" and values that round to zero or overflow are
// refused.
#pragma once

#include <string>

namespace engine {

// A decimal whole number with an optional sign, in [lo, hi].
bool parseWholeNumber(const std::string& text, long long lo, long long hi, long long& out);

// A finite real number in [lo, hi]. A value so small that it underflows
// (1e-400) is refused rather than read as 0.
bool parseRealNumber(const std::string& text, double lo, double hi, double& out);

}  // namespace engine
