// The folder the generated content is written into (<resources>/EHD).
//
// Every file goes through write(), which creates parent folders, writes the
// bytes exactly as given (LF line ends, no BOM) and removes a stale
// "<name>.vrxk" twin that would otherwise shadow the new plain file. Files
// the game reads through its INI and line readers are remembered as
// "cipherable" so that an enciphered build can convert exactly those.
#pragma once

#include <string>
#include <vector>

namespace contentgen {

class OutputTree {
public:
    explicit OutputTree(std::string root);

    // Removes a whole generated subfolder ("track", "script", ...) so that
    // ids dropped from the sources leave no files behind.
    void clearFolder(const std::string& rel);

    // Writes rel (relative to the root); false and one log line on failure.
    bool write(const std::string& rel, const std::string& content, bool cipherable);

    const std::string& root() const { return m_root; }
    const std::vector<std::string>& written() const { return m_written; }
    const std::vector<std::string>& cipherable() const { return m_cipherable; }
    bool ok() const { return m_ok; }

private:
    std::string m_root;
    std::vector<std::string> m_written;
    std::vector<std::string> m_cipherable;
    bool m_ok = true;
};

}  // namespace contentgen
