/*
 * Copies the hand-written data files into the output tree. The names are collected first and
 * written in sorted order, because directory listing order is unspecified.
 */
#include "HandWritten.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace contentgen {

bool copyHandWritten(const std::string& dir, OutputTree& out) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        if (e.is_regular_file() && e.path().filename() != "README.md") files.push_back(e.path());
    }
    // A directory that cannot be opened gives an empty loop and leaves its reason in ec, so the
    // check comes after it.
    if (ec) {
        std::fprintf(stderr, "%s: cannot list (%s)\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& p : files) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        if (!in) {
            std::fprintf(stderr, "%s: cannot read\n", p.string().c_str());
            ok = false;
            continue;
        }
        std::string ext = p.extension().string();
        bool cipherable = ext == ".ini" || ext == ".conf";
        std::string name = p.filename().string();
        // The write stands before && so that an earlier failure does not stop later files from
        // being written.
        ok = out.write(name, buffer.str(), cipherable) && ok;
        if (name == "fish_config.ini") {
            ok = out.write("fish_config_temp.ini", buffer.str(), true) && ok;
        }
    }
    return ok;
}

}  // namespace contentgen
