// Shared scheduler vocabulary: callback type, repeat constant and the key made
// from a member function, so Node and Scheduler agree on names.
#pragma once

#include <climits>
#include <cstring>
#include <functional>
#include <string>

namespace engine {

// A scheduled callback; receives the time in seconds since it last fired.
using SchedulerFunc = std::function<void(float)>;

// Repeat count meaning "until unscheduled".
constexpr unsigned int kRepeatForever = UINT_MAX - 1;

// A stable key for a member function, so that schedule(&T::tick, ...) and
// unschedule(&T::tick) name the same timer.
template <class T>
std::string schedulerKeyOf(void (T::*fn)(float)) {
    static const char* kHex = "0123456789abcdef";
    unsigned char bytes[sizeof(fn)];
    std::memcpy(bytes, &fn, sizeof(fn));
    std::string key = "mf:";
    for (unsigned char b : bytes) {
        key += kHex[b >> 4];
        key += kHex[b & 15];
    }
    return key;
}

}  // namespace engine
