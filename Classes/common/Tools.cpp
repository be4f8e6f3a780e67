/*
 * Wraps the user-defaults store and plain files for small saved values. Text passes through Base64
 * on the way in and out, so values may hold arbitrary bytes.
 */
#include "Classes/common/Tools.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/common/Base64.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

bool Tools::SaveDataByKey(const std::string& key, const std::string& value) {
    return SaveDataByKey(std::string_view(key), value.data(), value.size());
}

bool Tools::SaveDataByKey(std::string_view key, const char* data, std::size_t length) {
    // One buffer per thread, so concurrent callers never share it.
    thread_local std::string encoded;
    Base64::encodeInto(data, length, encoded);
    engine::UserDefault& store = engine::UserDefault::getInstance();
    bool ok = store.putText(key, encoded);
    store.flush();
    return ok;
}

void Tools::LoadDataByKey(const std::string& key, std::string& out) {
    out = Base64::decode(engine::UserDefault::getInstance().getStringForKey(key, ""));
}

bool Tools::SaveFile(const std::string& path, const void* data, std::size_t length) {
    return engine::FileUtils::getInstance().writeFileAtomic(path, data, length);
}

// A file shorter than length still returns true, so callers must compare bytesRead to detect a
// short read.
bool Tools::LoadFile(const std::string& path, void* buffer, std::size_t length,
                     std::size_t* bytesRead) {
    if (bytesRead != nullptr) *bytesRead = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::size_t n = length > 0 ? std::fread(buffer, 1, length, f) : 0;
    std::fclose(f);
    if (bytesRead != nullptr) *bytesRead = n;
    return true;
}

std::string Tools::NumberToChar(long long value) {
    // The longest value, -9223372036854775808, takes 20 characters plus the zero.
    char text[32];
    std::snprintf(text, sizeof(text), "%lld", value);
    return text;
}

long long Tools::CharToNumber(const char* text) {
    long long value = 0;
    // Leading blanks are skipped and parsing stops at the first non-digit: "12ab" gives 12, "ab"
    // gives 0.
    if (text == nullptr || std::sscanf(text, "%lld", &value) != 1) return 0;
    return value;
}
