// Base64 as the local store writes it: standard alphabet
// "A-Z a-z 0-9 + /", "=" padding to a multiple of four characters.
//
// Decoding is lenient the way stored values need: it stops at the first "="
// or at the first character outside the alphabet, and a trailing group of
// 2 or 3 characters still yields 1 or 2 bytes (a lone character yields none).
#pragma once

#include <cstddef>
#include <string>

namespace Base64 {

// Encodes length bytes.
std::string encode(const void* data, std::size_t length);
// The same into out (its room reused: a caller encoding again and again
// keeps one buffer).
void encodeInto(const void* data, std::size_t length, std::string& out);
inline std::string encode(const std::string& bytes) {
    return encode(bytes.data(), bytes.size());
}

// Decodes text up to its first "=" or invalid character.
std::string decode(const std::string& text);

}  // namespace Base64
