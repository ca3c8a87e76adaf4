#pragma once
// A growable, zero-terminated text owned by its holder.
// Formatting goes through vsnprintf: use it for texts and integers only; decimal
// numbers are written with NumberText so that the process locale never shows.

#include <string>

class WDL_String
{
public:
  WDL_String() = default;
  WDL_String(const char* text) { Set(text); }

  // Copies text; with maxLength > 0 at most that many characters.
  void Set(const char* text, int maxLength = 0);
  void Append(const char* text, int maxLength = 0);
  // Formats into at most maxLength characters.
  void SetFormatted(int maxLength, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void AppendFormatted(int maxLength, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Keeps the first length characters.
  void SetLength(int length);
  // Cuts everything after the last '/' (the separator stays), or everything when there is none.
  void RemoveFilePart();

  const char* Get() const { return mText.c_str(); }
  int GetLength() const { return static_cast<int>(mText.size()); }
  bool Empty() const { return mText.empty(); }

private:
  std::string mText;
};
