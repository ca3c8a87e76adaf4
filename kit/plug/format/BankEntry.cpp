/*
 * Appends one bank-body entry (name, flag byte, then the state chunk only when initialised) and
 * parses a name back from a chunk, returning the position after it.
 */
#include "BankEntry.h"

#include <cstring>

#include "kit/plug/IPreset.h"

bool PutBankEntry(ByteChunk* body, const char* name, bool initialized, const ByteChunk* state)
{
  const uint8_t flag = initialized ? 1 : 0;
  if (body->PutStr(name) <= 0 || body->Put(&flag) <= 0)
    return false;
  return !initialized || body->PutChunk(state) > 0;
}

int ParsePresetName(const ByteChunk* chunk, int pos, std::string* name)
{
  int32_t length = 0;
  pos = chunk->Get(&length, pos);
  if (pos < 0 || length < 0 || length > IPreset::kMaxNameLength)
    return -1;
  // The length is already limited to kMaxNameLength, so this buffer always holds it.
  char characters[IPreset::kMaxNameLength];
  const int end = chunk->GetBytes(characters, length, pos);
  if (end < 0 || std::memchr(characters, '\0', static_cast<size_t>(length)))
    return -1;
  name->assign(characters, static_cast<size_t>(length));
  return end;
}
