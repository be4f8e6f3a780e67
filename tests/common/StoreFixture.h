// A fresh user-defaults store and writable directory in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace fishtest {

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setWritablePath(m_dir.path());
        engine::UserDefault::resetInstance(m_dir.file("UserDefault.sqlite"));
    }
    // The raw (encoded) value under key.
    static std::string raw(const std::string& key) {
        return engine::UserDefault::getInstance().getStringForKey(key, "<absent>");
    }

    TempDir m_dir;
};

}  // namespace fishtest
