#pragma once
// A growable byte buffer for plug-in state: values are appended and read back
// unaligned in the machine's byte order (little-endian on every target we build for).
// Its storage only grows: Clear keeps it, and Reserve makes room up front, so that a state
// written into storage made before never allocates (a program stored on the audio thread).

#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class WDL_String;

static_assert(std::endian::native == std::endian::little,
              "state chunks and files are little-endian; a big-endian port must swap");

class ByteChunk
{
public:
  ByteChunk() = default;
  ByteChunk(const ByteChunk& other) : mStorage(other.GetData(), other.GetData() + other.mSize), mSize(other.mSize) {}
  ByteChunk(ByteChunk&& other) noexcept : mStorage(std::move(other.mStorage)), mSize(other.mSize) { other.mSize = 0; }
  ByteChunk& operator=(const ByteChunk& other);
  ByteChunk& operator=(ByteChunk&& other) noexcept;

  // Appends size bytes. Returns the new size, or 0 when the buffer cannot grow.
  int PutBytes(const void* data, int size);
  template <class T> int Put(const T* value)
  {
    if (mStorage.size() - mSize < sizeof(T))
      return PutBytes(value, sizeof(T));
    std::memcpy(mStorage.data() + mSize, value, sizeof(T));
    mSize += sizeof(T);
    return Size();
  }

  // Reads size bytes at startPos. Returns the position after them, or -1 when the
  // chunk ends first (or startPos is negative); out is then left untouched.
  int GetBytes(void* out, int size, int startPos) const;
  template <class T> int Get(T* value, int startPos) const
  {
    if (startPos < 0 || static_cast<size_t>(startPos) + sizeof(T) > mSize)
      return -1;
    std::memcpy(value, mStorage.data() + startPos, sizeof(T));
    return startPos + static_cast<int>(sizeof(T));
  }

  // A length-prefixed text: int32 length, then the characters without terminator.
  int PutStr(const char* text);
  int GetStr(WDL_String* text, int startPos) const;

  int PutChunk(const ByteChunk* other) { return PutBytes(other->GetData(), other->Size()); }

  void Clear() { mSize = 0; }
  int Size() const { return static_cast<int>(mSize); }
  // Returns the new size, or the old one when the buffer cannot grow. New bytes are zero.
  int Resize(int newSize);
  // Makes room for size bytes in all, so that appending up to there never allocates. False
  // when the buffer cannot grow.
  bool Reserve(int size);
  int Capacity() const { return static_cast<int>(mStorage.size()); }
  uint8_t* GetData() { return mStorage.data(); }
  const uint8_t* GetData() const { return mStorage.data(); }
  bool IsEqual(const ByteChunk& other) const
  {
    return mSize == other.mSize && (mSize == 0 || std::memcmp(GetData(), other.GetData(), mSize) == 0);
  }

private:
  // Room for at least size bytes in all, and more for what may follow.
  bool Grow(size_t size);

  std::vector<uint8_t> mStorage; // all of it is room; the first mSize bytes are the content
  size_t mSize = 0;
};
