/*
 * Converts between numbers and text with the charconv routines, which ignore the locale, and reads
 * decimal integers by hand. Each writer takes a buffer and its capacity, and leaves the text
 * terminated whenever the capacity is at least one.
 */
#include "NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace NumberText {

int TruncToInt(double value)
{
  // Checked first: every comparison with NaN is false, so NaN would otherwise reach the cast.
  if (std::isnan(value))
    return 0;
  if (value >= static_cast<double>(INT_MAX))
    return INT_MAX;
  if (value <= static_cast<double>(INT_MIN))
    return INT_MIN;
  return static_cast<int>(value);
}

namespace {

void Terminate(char* out, const std::to_chars_result& result, char* end)
{
  // When to_chars fails because the buffer is too small, the text is emptied rather than left cut
  // off.
  char* stop = result.ec == std::errc() ? result.ptr : out;
  if (stop > end)
    stop = end;
  *stop = '\0';
}

} // namespace

void FormatInt(char* out, size_t capacity, long long value)
{
  if (capacity == 0)
    return;
  // The last byte is held back for the terminator.
  char* end = out + capacity - 1;
  Terminate(out, std::to_chars(out, end, value), end);
}

void FormatFixed(char* out, size_t capacity, double value, int decimals)
{
  if (capacity == 0)
    return;
  if (decimals < 0)
    decimals = 0;
  if (decimals > 17)
    decimals = 17;
  char* end = out + capacity - 1;
  if (std::isnan(value))
  {
    std::strncpy(out, "nan", capacity - 1);
    out[capacity - 1] = '\0';
    return;
  }
  if (std::isinf(value))
  {
    std::strncpy(out, value < 0 ? "-inf" : "inf", capacity - 1);
    out[capacity - 1] = '\0';
    return;
  }
  Terminate(out, std::to_chars(out, end, value, std::chars_format::fixed, decimals), end);
}

bool ParseIntStrict(const char* text, int* value)
{
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
    ++p;
  bool negative = false;
  if (*p == '+' || *p == '-')
  {
    negative = *p == '-';
    ++p;
  }
  // No digit after the blanks and the sign, as in "+" or "x1", gives 0 and false.
  if (*p < '0' || *p > '9')
  {
    *value = 0;
    return false;
  }
  long long magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
  {
    // Digits stop counting once past INT_MAX + 1, so a long run such as 99999999999 cannot
    // overflow and is later clamped to INT_MAX; INT_MAX + 1 itself still fits, so -2147483648
    // gives INT_MIN.
    if (magnitude <= static_cast<long long>(INT_MAX) + 1)
      magnitude = magnitude * 10 + (*p - '0');
  }
  long long result = negative ? -magnitude : magnitude;
  if (result > INT_MAX)
    result = INT_MAX;
  if (result < INT_MIN)
    result = INT_MIN;
  *value = static_cast<int>(result);
  return true;
}

int ParseInt(const char* text)
{
  int value = 0;
  ParseIntStrict(text, &value);
  return value;
}

} // namespace NumberText
