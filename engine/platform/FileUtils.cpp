/*
 * Finds, reads and writes files for the game. Relative names are tried against a list of
 * directories, resolved in advance from the search paths and the resource root, and the first
 * regular file wins. Each setter that changes either input rebuilds that list, so lookups only
 * join strings and test for files. Writing takes paths as given, without the search, and replaces
 * a file through a temporary one. The writable directory is chosen on first use and then
 * remembered.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withSlash(std::string dir) {
    // An empty directory stays empty: adding a slash would turn "relative to the working
    // directory" into the filesystem root.
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    const char* root = std::getenv("FISH_RESOURCE_DIR");
    m_resourceRoot = root != nullptr ? root : "";
    // The empty search path stands for the resource root itself, or the working directory when no
    // root is set.
    m_searchPaths.push_back("");
    resolveSearchPaths();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths = paths;
    resolveSearchPaths();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), path);
    } else {
        m_searchPaths.push_back(path);
    }
    resolveSearchPaths();
}

void FileUtils::setResourceRoot(const std::string& dir) {
    m_resourceRoot = dir;
    resolveSearchPaths();
}

void FileUtils::resolveSearchPaths() {
    m_resolvedPaths.clear();
    for (const auto& sp : m_searchPaths) m_resolvedPaths.push_back(resolve(sp));
}

// With root "/res", "img" becomes "/res/img/" and "" becomes "/res/", while "/abs" ignores the
// root and becomes "/abs/".
std::string FileUtils::resolve(const std::string& searchPath) const {
    if (!searchPath.empty() && searchPath.front() == '/') return withSlash(searchPath);
    if (m_resourceRoot.empty()) return withSlash(searchPath);
    return withSlash(withSlash(m_resourceRoot) + searchPath);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return name;
    if (name.front() == '/') return name;
    // One buffer for every candidate: a lookup builds at most one string.
    std::string candidate;
    for (const auto& dir : m_resolvedPaths) {
        candidate.assign(dir).append(name);
        if (isRegularFile(candidate)) return candidate;
    }
    // A name found nowhere comes back unchanged, so a non-empty result does not prove the file
    // exists; isFileExist and findFile test it again.
    return name;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return isRegularFile(fullPathForFilename(name));
}

bool FileUtils::findFile(const std::string& name, std::string& path) const {
    path = fullPathForFilename(name);
    return isRegularFile(path);
}

bool FileUtils::readFile(const std::string& name, std::string& out) const {
    out.clear();
    std::string path = fullPathForFilename(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string s;
    // The result of the read is ignored: a missing file and an empty one both give an empty
    // string.
    readFile(name, s);
    return s;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    std::string s;
    readFile(name, s);
    return std::vector<unsigned char>(s.begin(), s.end());
}

bool FileUtils::writeFileAtomic(const std::string& path, const void* data, std::size_t size) const {
    // The temporary file sits beside the target, so the rename stays within one directory and
    // readers see either the old content or the new, never a part.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("write failed: %s", tmp.c_str());
        return false;
    }
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        // A write may take fewer bytes than asked. If 6 of 10 are taken, the next round starts 6
        // bytes on with 4 left.
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            log("write failed: %s", tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    bool ok = ::fsync(fd) == 0;
    // Close comes first in the expression so that the descriptor is released even when the sync
    // failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        log("write failed: %s", path.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    // A path without a directory part lies in the working directory. Failure from here on is
    // ignored, since the new file is already in place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    return ::unlink(path.c_str()) == 0;
}

bool FileUtils::createDirectories(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Asks whether the directory exists now, because create_directories also returns false when it
    // was already there.
    return fs::is_directory(dir, ec);
}

bool FileUtils::isInsideFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code ec;
    // Resolves links and ".." first, and accepts a path whose last parts do not exist yet.
    // "/d/save/../x" becomes "/d/x", which is not inside "/d/save".
    const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) return false;
    // Trailing separators leave an empty last component: drop those.
    auto parts = [](const fs::path& x) {
        std::vector<std::string> out;
        for (const fs::path& part : x) {
            if (!part.empty()) out.push_back(part.string());
        }
        return out;
    };
    const std::vector<std::string> pp = parts(p);
    const std::vector<std::string> fp = parts(f);
    // The folder does not count as inside itself. Comparing whole components keeps "/d/save2" out
    // of "/d/save", which a text prefix test would let in.
    if (pp.size() <= fp.size()) return false;
    return std::equal(fp.begin(), fp.end(), pp.begin());
}

std::string FileUtils::getWritablePath() const {
    if (m_writablePath.empty()) {
        std::string dir;
        // A variable that is set but empty is treated as unset and the next choice is tried.
        if (const char* env = std::getenv("FISH_DATA_DIR"); env != nullptr && *env) {
            dir = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg) {
            dir = std::string(xdg) + "/fishgame";
        } else if (const char* home = std::getenv("HOME"); home != nullptr && *home) {
            dir = std::string(home) + "/.local/share/fishgame";
        } else {
            dir = "./fishgame-data";
        }
        m_writablePath = withSlash(dir);
    }
    // Tried on every call, so a directory deleted meanwhile is made again. On failure the path is
    // still returned, and later writes there report their own errors.
    if (!createDirectories(m_writablePath)) {
        log("cannot create writable directory %s", m_writablePath.c_str());
    }
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& dir) {
    m_writablePath = withSlash(dir);
}

}  // namespace engine
