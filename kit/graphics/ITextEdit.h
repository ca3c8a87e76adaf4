#pragma once
// A one-line text editor without a window: text, caret and a length limit in characters.
// The editor's text entry and the kit's dialogs (file path entry) feed it keys and typed
// text and draw it themselves. GUI thread.

#include <string>

// Keys the kit handles besides typed text.
enum EKey
{
  kKeyNone = 0,
  kKeyBackspace,
  kKeyDelete,
  kKeyLeft,
  kKeyRight,
  kKeyUp,
  kKeyDown,
  kKeyHome,
  kKeyEnd,
  kKeyEnter,
  kKeyEscape,
  kKeyTab,
};

class ITextEdit
{
public:
  enum EResult { kContinue, kCommit, kCancel };

  // maxChars <= 0: no limit. The limit holds for what is typed: the initial text is kept
  // whole, and one longer than the limit takes no more characters until it is shortened.
  void Start(const char* text, int maxChars);

  // Typed UTF-8 text is inserted at the caret as far as the limit allows.
  void Insert(const char* utf8);
  // Enter commits, Escape cancels; editing keys move the caret or delete.
  EResult Key(EKey key);
  // Caret to the character nearest a pixel offset, given the width of each prefix.
  void SetCaret(int byteIndex);

  const std::string& Text() const { return mText; }
  int Caret() const { return mCaret; }
  int Length() const; // in characters
  int MaxChars() const { return mMaxChars; }

private:
  std::string mText;
  int mCaret = 0;
  int mMaxChars = 0;
};
