// Shipped content for the robustness tests: where it is, a copy of it with
// some files left out (symbolic links, so it is cheap), and a game started on
// it with a log capture.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace robusttest {

inline std::string ShippedDir() {
    return std::string(FISH_RESOURCES_OUT) + "/EHD";
}

inline bool ShippedBuilt() {
    return std::filesystem::exists(ShippedDir() + "/trackbig.dat");
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder that shows every top-level entry of the shipped content except
// the excluded names.
inline std::string ShippedWithout(const fishtest::TempDir& dir, const std::set<std::string>& left) {
    const std::filesystem::path farm = std::filesystem::path(dir.path()) / "content";
    std::filesystem::create_directories(farm);
    for (const auto& entry : std::filesystem::directory_iterator(ShippedDir())) {
        const std::string name = entry.path().filename().string();
        if (left.count(name) != 0) continue;
        std::filesystem::create_symlink(entry.path(), farm / name);
    }
    return farm.string();
}

// The lines of a text split at "\n".
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    std::string line;
    while (std::getline(s, line)) out.push_back(line);
    return out;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace robusttest
