// readRecord: a notification's record, zero-filled beyond the bytes received,
// so a short message never makes the view read past what the server sent.
#pragma once

#include <algorithm>
#include <cstring>

template <class T>
T readRecord(const void* data, unsigned short size) {
    T out{};
    if (data) std::memcpy(&out, data, std::min<std::size_t>(size, sizeof(T)));
    return out;
}
