#pragma once
// WorkFolder: where a crash or soak harness keeps the stores it plays on —
// the folder the user gave, or a fresh temporary one that is removed with
// everything in it when the harness ends (unless it is to be kept).

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace playbot {

class WorkFolder {
public:
    // given empty: a new "<temp>/<prefix>-XXXXXX" (ok() false, logged, when it cannot be made).
    WorkFolder(const std::string& given, const char* prefix, bool keep)
        : m_path(given), m_temporary(given.empty()), m_keep(keep) {
        if (!m_temporary) return;
        std::string tmpl =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(tmpl.data()) == nullptr) {
            std::perror("mkdtemp");
            return;
        }
        m_path = tmpl;
    }
    ~WorkFolder() {
        if (!m_temporary || m_keep || m_path.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool ok() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    // True when the folder goes at the end (made here and not kept).
    bool removedAtEnd() const { return m_temporary && !m_keep; }

private:
    std::string m_path;
    bool m_temporary;
    bool m_keep;
};

}  // namespace playbot
