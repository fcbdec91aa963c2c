#pragma once

#include <stdint.h>

// The data files keep their integers least significant byte first, as DOS
// and most hosts keep them in memory. A host that keeps them the other way
// round (s390x, big-endian PowerPC) turns a number around where it meets
// the file; on every other machine the turn is no code at all.

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ || __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__,
              "a number lies in memory either least or most significant byte first");

namespace platform {

/// True where numbers lie in memory as the data files hold them.
inline constexpr bool file_order_in_memory = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

/// `value` turned between the machine's byte order and the files': one turn
/// serves both ways, into the file's order before a write and back out of it
/// after a read.
constexpr uint32_t file_order(uint32_t value)
{
    return file_order_in_memory ? value : __builtin_bswap32(value);
}

constexpr int16_t file_order(int16_t value)
{
    return file_order_in_memory ? value : static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(value)));
}

}  // namespace platform
