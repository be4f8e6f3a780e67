// ReadFileUtil's INI queries on any file content, through both file forms.
//
// Input: line 1 a section name, line 2 a key, the rest the file. Every query
// form runs for that pair and for a few pairs of the shipped configuration,
// with output buffers from 1 byte up.
#include <cstring>

#include "Classes/core/ReadFileUtil.h"
#include "FuzzSupport.h"
#include "engine/platform/VrxkCipher.h"

namespace {

// Pairs of the shipped configuration (the input names one more).
const char* const kPairs[][2] = {
    {"CONFIG", "SysPump"}, {"CONFIG", "Landed"}, {"1", "open"}, {"CANNON", "lock1"}, {"", ""}};

std::string takeLine(std::string& text) {
    const std::size_t nl = text.find('\n');
    std::string line = text.substr(0, nl);
    text = nl == std::string::npos ? std::string() : text.substr(nl + 1);
    return line;
}

// Every query of one key; out-of-bounds writes are caught by the sanitizer,
// the guard bytes by the checks.
void queryAll(const ReadFileUtil& reader, const char* key, const char* section) {
    std::string value;
    const bool found = reader.findValue(key, section, value);
    FUZZ_ASSERT(!found || !value.empty());

    for (std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{8}, std::size_t{64}}) {
        char buffer[72];
        std::memset(buffer, 'G', sizeof(buffer));
        const bool copied = reader.GetValueStr(buffer, size, key, section);
        FUZZ_ASSERT(copied == found);
        for (std::size_t i = size; i < sizeof(buffer); ++i) FUZZ_ASSERT(buffer[i] == 'G');
        if (copied) {
            FUZZ_ASSERT(std::memchr(buffer, '\0', size) != nullptr);
            FUZZ_ASSERT(std::strncmp(buffer, value.c_str(), size - 1) == 0);
        }
    }
    (void)reader.GetValueInt(key, section);
    (void)reader.readLongLong(key, section);
    (void)reader.readFloat(key, section);

    int64_t i64[9];
    int32_t i32[9];
    uint16_t u16[9];
    uint8_t u8[9];
    for (std::size_t capacity : {std::size_t{0}, std::size_t{1}, std::size_t{8}}) {
        i64[capacity] = 0x5A5A;
        i32[capacity] = 0x5A5A;
        u16[capacity] = 0x5A5A;
        u8[capacity] = 0x5A;
        FUZZ_ASSERT(reader.readSplitLongLong(key, section, i64, capacity) <=
                    static_cast<int>(capacity));
        FUZZ_ASSERT(reader.readSplitLong(key, section, i32, capacity) <=
                    static_cast<int>(capacity));
        FUZZ_ASSERT(reader.readSplitInt(key, section, i32, capacity) <= static_cast<int>(capacity));
        FUZZ_ASSERT(reader.readSplitWORD(key, section, u16, capacity) <=
                    static_cast<int>(capacity));
        FUZZ_ASSERT(reader.readSplitBYTE(key, section, u8, capacity) <= static_cast<int>(capacity));
        FUZZ_ASSERT(i64[capacity] == 0x5A5A && i32[capacity] == 0x5A5A && u16[capacity] == 0x5A5A &&
                    u8[capacity] == 0x5A);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    fuzz::Sandbox& box = fuzz::Sandbox::get();
    std::string file = fuzz::asString(data, size);
    const std::string section = takeLine(file);
    const std::string key = takeLine(file);

    // The plain form, and the enciphered form holding the same bytes.
    box.write("plain.ini", file);
    std::string enciphered = file;
    engine::vrxkApply(enciphered.data(), enciphered.size());
    box.write("both.ini.vrxk", enciphered);

    ReadFileUtil plain;
    ReadFileUtil deciphered;
    const bool loaded = plain.ReadFileData("plain.ini");
    FUZZ_ASSERT(loaded == !file.empty());
    FUZZ_ASSERT(deciphered.ReadFileData("both.ini") == loaded);
    FUZZ_ASSERT(plain.getLength() == file.size());
    FUZZ_ASSERT(std::string(plain.getData(), plain.getLength()) == file);
    FUZZ_ASSERT(std::string(deciphered.getData(), deciphered.getLength()) == file);

    queryAll(plain, key.c_str(), section.c_str());
    for (const auto& pair : kPairs) queryAll(plain, pair[1], pair[0]);

    // A reset reader answers nothing.
    plain.Reset();
    std::string value;
    FUZZ_ASSERT(!plain.findValue(key.c_str(), section.c_str(), value));
    return 0;
}
