/*
 * Turns bytes into Base64 text and back without tables for decoding. Encoding walks the input in
 * groups of three bytes, writes four characters for each, then pads a shorter tail. Decoding
 * collects 6-bit values through valueOf and writes bytes whenever four have gathered. No state is
 * kept between calls.
 */
#include "Classes/common/Base64.h"

namespace Base64 {
namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of an alphabet character, or -1 for anything else ("=" included).
int valueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string encode(const void* data, std::size_t length) {
    std::string out;
    encodeInto(data, length, out);
    return out;
}

// data must not point into out, because out is cleared before the first byte is read.
void encodeInto(const void* data, std::size_t length, std::string& out) {
    const auto* in = static_cast<const unsigned char*>(data);
    out.clear();
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    std::size_t rest = length - i;
    if (rest > 0) {
        // The missing low bytes count as zero bits. The single byte "M" (77) gives the values 19
        // and 16, so "TQ==".
        unsigned v = in[i] << 16;
        if (rest == 2) v |= in[i + 1] << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
}

std::string decode(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    // Collects up to four 6-bit values; a full group gives three bytes.
    unsigned group = 0;
    int filled = 0;
    for (unsigned char c : text) {
        int v = valueOf(c);
        if (v < 0) break;
        group = (group << 6) | static_cast<unsigned>(v);
        if (++filled == 4) {
            out.push_back(static_cast<char>((group >> 16) & 0xFF));
            out.push_back(static_cast<char>((group >> 8) & 0xFF));
            out.push_back(static_cast<char>(group & 0xFF));
            group = 0;
            filled = 0;
        }
    }
    // Two characters hold 12 bits, of which the low 4 are padding: "TQ" collects 1232, and 1232 >>
    // 4 is 77, "M" again. Three characters hold 18 bits with 2 of padding.
    if (filled == 2) {
        out.push_back(static_cast<char>((group >> 4) & 0xFF));
    } else if (filled == 3) {
        out.push_back(static_cast<char>((group >> 10) & 0xFF));
        out.push_back(static_cast<char>((group >> 2) & 0xFF));
    }
    return out;
}

}  // namespace Base64
