// Loading tips: the tips file of a language and its reading.
//   "en" -> "loadtips_en.conf", "in" -> "loadtips_yinni.conf",
//   "th" -> "loadtips_taiguo.conf", "vi" -> "loadtips_yuenan.conf",
//   anything else -> "loadtips_en.conf".
// A file is read with the INI reader: section "TIPS", keys "1", "2", ...
// up to "64", stopping at the first empty or missing key.
#pragma once

#include <string>
#include <vector>

class LoadTips {
public:
    static constexpr int kMaxTips = 64;
    static const char* fileForLanguage(const std::string& language);
    // The tips of a file in key order (empty when the file is missing).
    static std::vector<std::string> read(const char* file);
};
