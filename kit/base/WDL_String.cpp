/*
 * Stores text in a std::string and fills it from C strings with an optional length cap, or from
 * printf-style formats that are measured first and then written into a buffer of exactly that
 * size.
 */
#include "WDL_String.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string FormatText(int maxLength, const char* format, va_list args)
{
  va_list copy;
  // The measuring pass walks its own copy, because a va_list that has been walked once cannot be
  // walked again.
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // A formatting error or an empty result leaves the text empty.
  if (needed <= 0)
    return {};
  std::vector<char> buffer(static_cast<size_t>(needed) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  std::string text(buffer.data(), static_cast<size_t>(needed));
  if (maxLength > 0 && text.size() > static_cast<size_t>(maxLength))
    text.resize(static_cast<size_t>(maxLength));
  return text;
}

// The text may be unterminated when a limit is given (a name read from a file).
size_t Limited(const char* text, int maxLength)
{
  // strnlen stops at the cap even when no terminator comes.
  return maxLength > 0 ? strnlen(text, static_cast<size_t>(maxLength)) : std::strlen(text);
}

} // namespace

void WDL_String::Set(const char* text, int maxLength)
{
  if (!text)
    text = "";
  mText.assign(text, Limited(text, maxLength));
}

void WDL_String::Append(const char* text, int maxLength)
{
  if (text)
    mText.append(text, Limited(text, maxLength));
}

void WDL_String::SetFormatted(int maxLength, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  mText = FormatText(maxLength, format, args);
  va_end(args);
}

void WDL_String::AppendFormatted(int maxLength, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  mText += FormatText(maxLength, format, args);
  va_end(args);
}

void WDL_String::SetLength(int length)
{
  // Only shortens: a negative length, or one at or beyond the current length, changes nothing.
  if (length >= 0 && static_cast<size_t>(length) < mText.size())
    mText.resize(static_cast<size_t>(length));
}

void WDL_String::RemoveFilePart()
{
  const size_t slash = mText.rfind('/');
  // For example, "a/b/c.txt" becomes "a/b/".
  mText.resize(slash == std::string::npos ? 0 : slash + 1);
}
