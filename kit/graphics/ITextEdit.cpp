/*
 * Edits one line of UTF-8 text held as bytes: the caret is a byte index kept on the first byte of
 * a character, while the length limit counts characters. Insert filters typed text and clips it to
 * the limit, Key moves over or deletes whole characters, and SetCaret snaps any byte index back to
 * the start of a character.
 */
#include "ITextEdit.h"

namespace {

// Bytes of the form 10xxxxxx continue a multi-byte UTF-8 character; every other byte starts one,
// and these starts are what CountChars counts.
bool IsContinuation(char c)
{
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CountChars(const std::string& text)
{
  int count = 0;
  for (char c : text)
    count += IsContinuation(c) ? 0 : 1;
  return count;
}

} // namespace

void ITextEdit::Start(const char* text, int maxChars)
{
  mText.clear();
  mCaret = 0;
  // No limit applies while the initial text goes in, so it is kept whole; the real limit only
  // takes effect for later Insert calls.
  mMaxChars = 0;
  Insert(text ? text : "");
  mMaxChars = maxChars;
}

int ITextEdit::Length() const
{
  return CountChars(mText);
}

void ITextEdit::Insert(const char* utf8)
{
  // With a limit of 5 and 7 characters already held, room is -2, so the first typed character
  // breaks the loop and nothing is accepted until enough text is deleted.
  int room = mMaxChars > 0 ? mMaxChars - Length() : 1 << 30;
  std::string accepted;
  for (const char* p = utf8; *p;)
  {
    const char* start = p++;
    while (*p && IsContinuation(*p))
      ++p;
    const std::string ch(start, p);
    // Control characters (line breaks, tabs) never enter a one-line text.
    if (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F)
      continue;
    if (room <= 0)
      break;
    accepted += ch;
    --room;
  }
  mText.insert(static_cast<size_t>(mCaret), accepted);
  mCaret += static_cast<int>(accepted.size());
}

ITextEdit::EResult ITextEdit::Key(EKey key)
{
  const int size = static_cast<int>(mText.size());
  auto previous = [this](int i) {
    do
      --i;
    while (i > 0 && IsContinuation(mText[static_cast<size_t>(i)]));
    return i;
  };
  auto next = [this, size](int i) {
    do
      ++i;
    while (i < size && IsContinuation(mText[static_cast<size_t>(i)]));
    return i;
  };
  switch (key)
  {
    case kKeyEnter: return kCommit;
    case kKeyEscape: return kCancel;
    case kKeyBackspace:
      if (mCaret > 0)
      {
        const int from = previous(mCaret);
        mText.erase(static_cast<size_t>(from), static_cast<size_t>(mCaret - from));
        mCaret = from;
      }
      break;
    case kKeyDelete:
      if (mCaret < size)
        mText.erase(static_cast<size_t>(mCaret), static_cast<size_t>(next(mCaret) - mCaret));
      break;
    case kKeyLeft: if (mCaret > 0) mCaret = previous(mCaret); break;
    case kKeyRight: if (mCaret < size) mCaret = next(mCaret); break;
    case kKeyHome: case kKeyUp: mCaret = 0; break;
    case kKeyEnd: case kKeyDown: mCaret = size; break;
    default: break;
  }
  return kContinue;
}

void ITextEdit::SetCaret(int byteIndex)
{
  const int size = static_cast<int>(mText.size());
  mCaret = byteIndex < 0 ? 0 : byteIndex > size ? size : byteIndex;
  while (mCaret > 0 && mCaret < size && IsContinuation(mText[static_cast<size_t>(mCaret)]))
    --mCaret;
}
