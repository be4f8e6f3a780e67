// RequestRecord: copying a request's record out of the bytes the view sent.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/platform/Log.h"

// Copies the record into `out` only when the bytes cover all of it; a failed
// check and false otherwise.
template <typename T>
bool ReadRequestRecord(const void* pData, uint16_t wDataSize, T& out) {
    if (pData == nullptr || wDataSize < sizeof(T)) {
        FISH_CHECK_FAILED();
        return false;
    }
    std::memcpy(&out, pData, sizeof(T));
    return true;
}
