#pragma once
// Byte order of the big-endian fields of program and bank files.

#include <cstdint>

// The value with its four bytes in reverse order.
inline int32_t SwapBytes32(int32_t value)
{
  return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(value)));
}
