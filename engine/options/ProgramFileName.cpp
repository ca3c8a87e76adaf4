/*
 * Cuts a program name to a byte limit at a UTF-8 character boundary, then replaces characters
 * unsafe in file names.
 */
#include "ProgramFileName.h"

#include <cstring>

namespace {

constexpr size_t kMaxSuggestedNameBytes = 63;
constexpr const char* kUnsafeCharacters = "<>:\"/\\|?*";

bool IsUtf8Continuation(char c)
{
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

void SanitizeFileName(std::string* name)
{
  // strchr also matches the string's terminator, hence the '\0' test.
  for (char& c : *name)
    if (c != '\0' && std::strchr(kUnsafeCharacters, c))
      c = '_';
}

std::string SuggestedProgramFileName(const char* programName)
{
  std::string name = programName ? programName : "";
  if (name.size() > kMaxSuggestedNameBytes)
  {
    size_t cut = kMaxSuggestedNameBytes;
    // name[cut] is the first byte dropped: a two-byte character at bytes 62 and 63 moves cut back
    // to 62, so the character goes whole.
    while (cut > 0 && IsUtf8Continuation(name[cut]))
      --cut;
    name.resize(cut);
  }
  SanitizeFileName(&name);
  return name;
}
