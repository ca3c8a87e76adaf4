#pragma once
// Big-endian fields among little-endian data: the header fields of program and bank files,
// and the four-character codes that identify plug-ins, makers and file kinds.

#include <cstdint>

// The value with its four bytes in reverse order: a big-endian field read or written as the
// machine's (little-endian) int32.
inline int32_t SwapBytes32(int32_t value)
{
  return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(value)));
}

// Four characters as one int32, the first character in the most significant byte, so that
// the code written big-endian stands in reading order.
constexpr int32_t FourCharCode(const char (&text)[5])
{
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) |
                              static_cast<uint32_t>(static_cast<uint8_t>(text[3])));
}
