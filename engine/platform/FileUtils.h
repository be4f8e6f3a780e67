// File utilities: ordered search paths, full-path lookup, whole-file reads,
// and the writable directory.
//
// Lookup rule the game depends on: fullPathForFilename(name) returns the
// first existing regular file "<searchPath>/<name>" in search-path order, an
// existing absolute path as is, and the name itself when nothing is found.
// A name therefore "counts as found" when the result differs from the name.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Search paths, tried in order. Relative entries are resolved against the
    // resource root. Changes take effect at the next lookup.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // Directory that relative search paths hang off (default: current directory,
    // or FISH_RESOURCE_DIR when set).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return m_resourceRoot; }

    // See the lookup rule above.
    std::string fullPathForFilename(const std::string& name) const;
    // True when the name resolves to an existing regular file.
    bool isFileExist(const std::string& name) const;
    // isFileExist and fullPathForFilename in one lookup: true, and the full
    // path in `path`, when the name resolves to an existing regular file.
    bool findFile(const std::string& name, std::string& path) const;

    // Whole-file reads through the lookup. Missing or unreadable files give an
    // empty result (and false from the bool form).
    std::string getStringFromFile(const std::string& name) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;
    bool readFile(const std::string& name, std::string& out) const;

    // Writes the whole file atomically: a temporary file in the same directory
    // is written, flushed and renamed over the target, so a crash leaves
    // either the old or the new content.
    bool writeFileAtomic(const std::string& path, const void* data, std::size_t size) const;
    // Removes a file by path (not through the search paths).
    bool removeFile(const std::string& path) const;

    // The writable directory, ending with '/'. Defaults to FISH_DATA_DIR, else
    // $XDG_DATA_HOME/fishgame, else ~/.local/share/fishgame. Created on demand.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Creates a directory and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& dir);
    // Whether path lies inside folder once both are made canonical (".." and
    // "." folded, symbolic links followed as far as they exist), compared
    // component by component: "/a/../b/x" is not inside "/a", "/ab" is not
    // inside "/a", and folder itself is not inside folder. Relative paths
    // are taken from the working directory.
    static bool isInsideFolder(const std::string& path, const std::string& folder);

private:
    FileUtils();
    std::string resolve(const std::string& searchPath) const;

    // Rebuilds m_resolvedPaths after a change of the search paths or the root.
    void resolveSearchPaths();

    std::vector<std::string> m_searchPaths;
    std::string m_resourceRoot;
    std::vector<std::string> m_resolvedPaths;  // resolve() of each search path
    mutable std::string m_writablePath;
};

}  // namespace engine
