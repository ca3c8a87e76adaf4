#pragma once
// A short text built at compile time, for value texts that tables hold ready-made. A text
// that would not fit (31 characters and the terminator) stops the build.

struct FixedText
{
  static constexpr int kCapacity = 32;

  char mChars[kCapacity] = {};
  int mLength = 0;

  constexpr FixedText& Append(const char* text)
  {
    for (; *text; ++text)
      AppendChar(*text);
    return *this;
  }

  // Decimal, with leading zeros up to minDigits; value >= 0.
  constexpr FixedText& AppendNumber(int value, int minDigits = 1)
  {
    char digits[10] = {};
    int count = 0;
    do
    {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0);
    for (; count < minDigits; ++count)
      digits[count] = '0';
    while (count > 0)
      AppendChar(digits[--count]);
    return *this;
  }

private:
  constexpr void AppendChar(char c)
  {
    if (mLength + 1 >= kCapacity)
      throw "FixedText: the text is longer than 31 characters";
    mChars[mLength++] = c;
  }
};
