// Fixture for server-core tests: a temporary folder put first on the file
// search paths, restored when the case ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace fishtest {

class SearchPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        m_savedPaths = files.getSearchPaths();
        files.setSearchPaths({m_dir.path()});
    }
    void TearDown() override { engine::FileUtils::getInstance().setSearchPaths(m_savedPaths); }

    // Writes a data file into the search folder.
    void writeFile(const std::string& name, const std::string& content) {
        m_dir.write(name, content);
    }

    TempDir m_dir;

private:
    std::vector<std::string> m_savedPaths;
};

}  // namespace fishtest
