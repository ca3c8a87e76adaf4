/*
 * Implements copying, growth, and reading and writing of raw bytes and length-prefixed text.
 * mStorage is all capacity and mSize is the content length. Appends grow through Grow, while reads
 * check bounds against mSize and return -1 when out of range. Allocation failures are caught and
 * reported through return values.
 */
#include "ByteChunk.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "WDL_String.h"

ByteChunk& ByteChunk::operator=(const ByteChunk& other)
{
  if (this != &other)
  {
    // Only the content is copied, so the copy's capacity equals its size.
    mStorage.assign(other.GetData(), other.GetData() + other.mSize);
    mSize = other.mSize;
  }
  return *this;
}

ByteChunk& ByteChunk::operator=(ByteChunk&& other) noexcept
{
  if (this != &other)
  {
    mStorage = std::move(other.mStorage);
    mSize = other.mSize;
    // The source is left as a valid empty chunk.
    other.mStorage.clear();
    other.mSize = 0;
  }
  return *this;
}

bool ByteChunk::Grow(size_t size)
{
  if (size <= mStorage.size())
    return true;
  // Doubling, so that appending value by value stays linear.
  const size_t room = std::max(size, std::min(2 * mStorage.size(), static_cast<size_t>(INT_MAX)));
  try
  {
    mStorage.resize(room);
  }
  catch (const std::exception&)
  {
    return false;
  }
  return true;
}

int ByteChunk::PutBytes(const void* data, int size)
{
  // Sizes that would push the content past int range are refused, since Size returns int.
  if (size < 0 || mSize + static_cast<size_t>(size) > static_cast<size_t>(std::numeric_limits<int>::max()))
    return 0;
  if (!Grow(mSize + static_cast<size_t>(size)))
    return 0;
  if (size > 0)
    std::memcpy(mStorage.data() + mSize, data, static_cast<size_t>(size));
  mSize += static_cast<size_t>(size);
  return Size();
}

int ByteChunk::GetBytes(void* out, int size, int startPos) const
{
  if (startPos < 0 || size < 0 || static_cast<size_t>(startPos) + static_cast<size_t>(size) > mSize)
    return -1;
  if (size > 0)
    std::memcpy(out, mStorage.data() + startPos, static_cast<size_t>(size));
  return startPos + size;
}

int ByteChunk::PutStr(const char* text)
{
  const size_t length = std::strlen(text);
  if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    return 0;
  const int32_t length32 = static_cast<int32_t>(length);
  if (Put(&length32) == 0)
    return 0;
  return PutBytes(text, length32);
}

int ByteChunk::GetStr(WDL_String* text, int startPos) const
{
  int32_t length = 0;
  int pos = Get(&length, startPos);
  if (pos < 0)
    return -1;
  // A zero or negative length reads as empty text and consumes only the prefix.
  if (length <= 0)
  {
    text->Set("");
    return pos;
  }
  if (static_cast<size_t>(pos) + static_cast<size_t>(length) > mSize)
    return -1;
  text->Set(reinterpret_cast<const char*>(mStorage.data() + pos), length);
  return pos + length;
}

int ByteChunk::Resize(int newSize)
{
  if (newSize < 0)
    return Size();
  const size_t size = static_cast<size_t>(newSize);
  if (size > mSize)
  {
    if (size > mStorage.size())
    {
      try
      {
        mStorage.resize(size);
      }
      catch (const std::exception&)
      {
        return Size();
      }
    }
    // Storage kept by Clear or shrinking may still hold old bytes, so the newly exposed bytes are
    // zeroed.
    std::memset(mStorage.data() + mSize, 0, size - mSize);
  }
  // Shrinking only lowers mSize; the storage stays.
  mSize = size;
  return Size();
}

bool ByteChunk::Reserve(int size)
{
  if (size <= Capacity())
    return true;
  try
  {
    // Resizes to exactly the requested size, without the doubling that Grow applies.
    mStorage.resize(static_cast<size_t>(size));
  }
  catch (const std::exception&)
  {
    return false;
  }
  return true;
}
