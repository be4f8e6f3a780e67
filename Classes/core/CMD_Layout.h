// Compile-time layout checks shared by the record headers.
#pragma once

#include <cstddef>
#include <type_traits>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the message records are little-endian and sent as raw bytes");

// Pins the size of a record and proves it is a plain, copyable layout.
#define FISH_RECORD_SIZE(T, size)                                                  \
    static_assert(sizeof(T) == (size), #T " size");                                \
    static_assert(std::is_standard_layout_v<T> && std::is_trivially_copyable_v<T>, \
                  #T " must stay a plain record")
// Pins the byte offset of one field.
#define FISH_RECORD_FIELD(T, field, offset) \
    static_assert(offsetof(T, field) == (offset), #T "::" #field " offset")
