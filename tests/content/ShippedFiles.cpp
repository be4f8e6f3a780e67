/*
 * Reads generated content files whole from disk, taking an enciphered copy in preference to the
 * plain one. Shipped reads go through readFrom, which picks the form, loads it in binary and
 * deciphers it in place, so callers need not know which form was on disk. Text can then be cut up
 * with splitLines.
 */
#include "ShippedFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/VrxkCipher.h"

namespace fs = std::filesystem;

namespace contenttest {

std::string ehdDir() {
    return std::string(FISH_RESOURCES_OUT) + "/EHD";
}

bool contentBuilt() {
    return fs::exists(ehdDir() + "/trackbig.dat");
}

namespace {
bool readWhole(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}
}  // namespace

bool readFrom(const std::string& root, const std::string& rel, std::string& out) {
    fs::path cipher = fs::path(root) / (rel + engine::kVrxkSuffix);
    // An enciphered file that exists but cannot be opened makes the read fail; the plain copy is
    // not tried.
    if (fs::exists(cipher)) {
        if (!readWhole(cipher, out)) return false;
        engine::vrxkApply(out.data(), out.size());
        return true;
    }
    return readWhole(fs::path(root) / rel, out);
}

bool readShipped(const std::string& rel, std::string& out) {
    return readFrom(ehdDir(), rel, out);
}

std::vector<std::string> splitLines(const std::string& text, bool* lastLineUnterminated) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\nb" gives a and b with the flag true, "a\n" gives a with the flag false, and empty text
    // gives no lines.
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            if (lastLineUnterminated != nullptr) *lastLineUnterminated = true;
            return lines;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    if (lastLineUnterminated != nullptr) *lastLineUnterminated = false;
    return lines;
}

std::vector<std::string> listTree(const std::string& root) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root).string());
    }
    // Directory iteration has no fixed order, so sorting makes two listings comparable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace contenttest
