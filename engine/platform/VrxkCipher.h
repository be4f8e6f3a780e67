// The ".vrxk" file form: data files and pictures may ship enciphered by a
// repeating 16-byte XOR key (byte i is XORed with key[i mod 16]). XOR is its
// own inverse, so the same call enciphers and deciphers.
//
// The key is one process-wide setting, resolved in this order:
//   1. the last setVrxkKey() call;
//   2. the environment variable FISH_VRXK_KEY, 32 hexadecimal characters
//      (read once, at first use; a malformed value is logged and ignored);
//   3. vrxkDefaultKey(), the key the shipped content is built with.
// Readers: ReadFileUtil (data files), the texture cache (pictures), tools/vrxk.
// Thread-safe: the texture cache may decipher on a loader thread.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace engine {

constexpr std::size_t kVrxkKeySize = 16;
using VrxkKey = std::array<unsigned char, kVrxkKeySize>;

// Suffix of the enciphered form of a file ("<name>.vrxk").
constexpr const char* kVrxkSuffix = ".vrxk";

// The built-in default key (used when neither a setting nor FISH_VRXK_KEY is given).
const VrxkKey& vrxkDefaultKey();

// The key in effect now (see the resolution order above).
VrxkKey vrxkKey();

// Replaces the key for the rest of the process (tests, tools, content builds).
void setVrxkKey(const VrxkKey& key);

// Drops a setVrxkKey() value and re-reads FISH_VRXK_KEY at the next use.
void resetVrxkKey();

// Parses 32 hexadecimal characters (either case) into a key; false otherwise.
bool parseVrxkKeyHex(const std::string& hex, VrxkKey& out);

// XORs size bytes in place with the current key, the key's byte 0 lining up
// with data[0]. Used for both directions.
void vrxkApply(void* data, std::size_t size);
void vrxkApply(void* data, std::size_t size, const VrxkKey& key);

}  // namespace engine
