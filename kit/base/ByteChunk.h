#pragma once
// A growable byte buffer for plug-in state: values are appended and read back
// unaligned in the machine's byte order (little-endian on every target we build for).

#include <bit>
#include <cstdint>
#include <vector>

class WDL_String;

static_assert(std::endian::native == std::endian::little,
              "state chunks and files are little-endian; a big-endian port must swap");

class ByteChunk
{
public:
  // Appends size bytes. Returns the new size, or 0 when the buffer cannot grow.
  int PutBytes(const void* data, int size);
  template <class T> int Put(const T* value) { return PutBytes(value, sizeof(T)); }

  // Reads size bytes at startPos. Returns the position after them, or -1 when the
  // chunk ends first (or startPos is negative); out is then left untouched.
  int GetBytes(void* out, int size, int startPos) const;
  template <class T> int Get(T* value, int startPos) const { return GetBytes(value, sizeof(T), startPos); }

  // A length-prefixed text: int32 length, then the characters without terminator.
  int PutStr(const char* text);
  int GetStr(WDL_String* text, int startPos) const;

  int PutChunk(const ByteChunk* other) { return PutBytes(other->GetData(), other->Size()); }

  void Clear() { mBytes.clear(); }
  int Size() const { return static_cast<int>(mBytes.size()); }
  // Returns the new size, or the old one when the buffer cannot grow.
  int Resize(int newSize);
  uint8_t* GetData() { return mBytes.data(); }
  const uint8_t* GetData() const { return mBytes.data(); }
  bool IsEqual(const ByteChunk& other) const { return mBytes == other.mBytes; }

private:
  std::vector<uint8_t> mBytes;
};
