// Small storage tools: Base64-framed values in the user-defaults store,
// whole-file save and load, and 64-bit numbers as decimal text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class Tools {
public:
    // Stores the Base64 encoding of value under key; true when it is on disk.
    static bool SaveDataByKey(const std::string& key, const std::string& value);
    // The same for length bytes at data, encoded in a buffer kept between
    // calls (the record saved every few seconds takes no new memory).
    static bool SaveDataByKey(std::string_view key, const char* data, std::size_t length);
    // Loads the value under key ("" when absent) and Base64-decodes it into out.
    static void LoadDataByKey(const std::string& key, std::string& out);

    // Replaces the file at path with length bytes of data. The bytes go to a
    // temporary file that is renamed over the old one, so a crash leaves either
    // the old or the new file. False when the file cannot be written.
    static bool SaveFile(const std::string& path, const void* data, std::size_t length);
    // Reads up to length bytes of the file at path into buffer; false when the
    // file cannot be opened. bytesRead (optional) receives the count read.
    static bool LoadFile(const std::string& path, void* buffer, std::size_t length,
                         std::size_t* bytesRead = nullptr);

    // 64-bit integers as "%lld" text and back (0 for text that does not parse).
    static std::string NumberToChar(long long value);
    static long long CharToNumber(const char* text);
};
