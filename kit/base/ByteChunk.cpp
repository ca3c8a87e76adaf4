#include "ByteChunk.h"

#include <cstring>
#include <limits>
#include <new>

#include "WDL_String.h"

int ByteChunk::PutBytes(const void* data, int size)
{
  if (size < 0 || mBytes.size() + static_cast<size_t>(size) > static_cast<size_t>(std::numeric_limits<int>::max()))
    return 0;
  try
  {
    const auto* bytes = static_cast<const uint8_t*>(data);
    mBytes.insert(mBytes.end(), bytes, bytes + size);
  }
  catch (const std::bad_alloc&)
  {
    return 0;
  }
  return Size();
}

int ByteChunk::GetBytes(void* out, int size, int startPos) const
{
  if (startPos < 0 || size < 0 || static_cast<size_t>(startPos) + static_cast<size_t>(size) > mBytes.size())
    return -1;
  if (size > 0)
    std::memcpy(out, mBytes.data() + startPos, static_cast<size_t>(size));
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
  if (length <= 0)
  {
    text->Set("");
    return pos;
  }
  if (static_cast<size_t>(pos) + static_cast<size_t>(length) > mBytes.size())
    return -1;
  text->Set(reinterpret_cast<const char*>(mBytes.data() + pos), length);
  return pos + length;
}

int ByteChunk::Resize(int newSize)
{
  if (newSize < 0)
    return Size();
  try
  {
    mBytes.resize(static_cast<size_t>(newSize));
  }
  catch (const std::bad_alloc&)
  {
  }
  return Size();
}
