/*
 * Holds one process-wide key behind a mutex and XORs buffers with it. Each read of the key first
 * runs resolveLocked(), which consults the environment only while the resolved flag is clear.
 * Setting a key raises that flag and resetting lowers it. The XOR itself works on a copy of the
 * key, outside the lock.
 */
#include "engine/platform/VrxkCipher.h"

#include <cstdlib>
#include <mutex>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Default key of the shipped content. Changing it means rebuilding every
// ".vrxk" file; a deployment that wants its own key sets FISH_VRXK_KEY.
constexpr VrxkKey kDefaultKey = {0x5A, 0x3C, 0x96, 0xE1, 0x27, 0xB4, 0x0F, 0x68,
                                 0xD3, 0x4B, 0x81, 0x1E, 0xC7, 0x72, 0xA9, 0x35};

struct KeyState {
    std::mutex mutex;
    bool resolved = false;
    VrxkKey key = kDefaultKey;
};

KeyState& state() {
    static KeyState s;
    return s;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Called with the mutex held.
void resolveLocked(KeyState& s) {
    if (s.resolved) return;
    // Set before parsing, so a malformed value is reported once and not at every use.
    s.resolved = true;
    // After resetVrxkKey() the field still holds the old key, which must not outlive an unset
    // variable.
    s.key = kDefaultKey;
    const char* env = std::getenv("FISH_VRXK_KEY");
    if (env == nullptr || *env == '\0') return;
    VrxkKey parsed{};
    if (parseVrxkKeyHex(env, parsed)) {
        s.key = parsed;
    } else {
        // The value itself is not logged: it is a key.
        logLine(LogLevel::Warn, "FISH_VRXK_KEY ignored: expected 32 hex characters");
    }
}

}  // namespace

const VrxkKey& vrxkDefaultKey() {
    return kDefaultKey;
}

VrxkKey vrxkKey() {
    KeyState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    resolveLocked(s);
    return s.key;
}

void setVrxkKey(const VrxkKey& key) {
    KeyState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.key = key;
    s.resolved = true;
}

void resetVrxkKey() {
    KeyState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.resolved = false;
}

bool parseVrxkKeyHex(const std::string& hex, VrxkKey& out) {
    if (hex.size() != kVrxkKeySize * 2) return false;
    // Parsing fills a local key, so out is unchanged on failure.
    VrxkKey key{};
    for (std::size_t i = 0; i < kVrxkKeySize; ++i) {
        int hi = hexDigit(hex[2 * i]);
        int lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // For example, "2f" gives 2 * 16 + 15 = 47.
        key[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    out = key;
    return true;
}

void vrxkApply(void* data, std::size_t size, const VrxkKey& key) {
    auto* p = static_cast<unsigned char*>(data);
    // Byte 17 uses key[1]. A file handled in pieces must therefore be split at multiples of 16.
    for (std::size_t i = 0; i < size; ++i) p[i] ^= key[i % kVrxkKeySize];
}

void vrxkApply(void* data, std::size_t size) {
    vrxkApply(data, size, vrxkKey());
}

}  // namespace engine
