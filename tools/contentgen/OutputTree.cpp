/*
 * Creates the root folder, clears subfolders and writes files below it, recording in m_written and
 * m_cipherable only files that were written in full. Once m_ok is false it stays false, so ok()
 * can be asked once at the end.
 */
#include "OutputTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace contentgen {

OutputTree::OutputTree(std::string root) : m_root(std::move(root)) {
    std::error_code ec;
    fs::create_directories(m_root, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot create output folder (%s)\n", m_root.c_str(),
                     ec.message().c_str());
        m_ok = false;
    }
}

void OutputTree::clearFolder(const std::string& rel) {
    // Taking the error code keeps remove_all from throwing; a folder that does not exist is no
    // error.
    std::error_code ec;
    fs::remove_all(fs::path(m_root) / rel, ec);
}

bool OutputTree::write(const std::string& rel, const std::string& content, bool cipherable) {
    fs::path full = fs::path(m_root) / rel;
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);
    fs::remove(fs::path(full.string() + ".vrxk"), ec);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closed before the test because buffered bytes may fail only when they are flushed.
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", full.string().c_str());
        m_ok = false;
        return false;
    }
    m_written.push_back(rel);
    if (cipherable) m_cipherable.push_back(rel);
    return true;
}

}  // namespace contentgen
