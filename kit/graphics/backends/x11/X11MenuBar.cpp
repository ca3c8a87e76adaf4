/*
 * Draws the main window's bar of menu commands into its own frame buffer and tracks a press on it.
 * Layout must run before Draw, Press or Release: it sizes the buffer and lays out one box per
 * command. Draw paints the bar and copies it to the window. Press records the item under the
 * pointer, and Release reports that item only if the pointer is still over it.
 */
#include "X11MenuBar.h"

#include <algorithm>

#include "kit/graphics/EditorScale.h"
#include "kit/graphics/drawing/TextRenderer.h"

namespace {

constexpr int kPadding = 10;
constexpr int kFontSize = 13;
constexpr const char* kFont = "DejaVu Sans";
constexpr IColor kFace(255, 236, 236, 236);
constexpr IColor kLine(255, 190, 190, 190);
constexpr IColor kText(255, 20, 20, 20);
constexpr IColor kPressedFace(255, 52, 101, 164);

} // namespace

void X11MenuBar::Layout(int width, const std::vector<IMainWindowOptions::MenuCommand>& commands, int percent)
{
  mPercent = percent;
  // Every layout length goes through the scale, so the bar, its padding and its font grow
  // together.
  const auto scaled = [percent](int length) { return EditorScale::ToPixels(length, percent); };
  const int height = scaled(kHeight);
  mBuffer.Resize(width, height);
  mTexts.clear();
  mItems.clear();
  const IText style(scaled(kFontSize), &kText, kFont, IText::kStyleNormal, IText::kAlignCenter);
  int x = scaled(2);
  for (const IMainWindowOptions::MenuCommand& command : commands)
  {
    // An item is as wide as its text plus the scaled padding on each side; x then advances by that
    // width, so the items touch one another, starting two scaled units in from the left.
    const int w = TextRenderer::Measure(style, command.mText.c_str()).mWidth + 2 * scaled(kPadding);
    mTexts.push_back(command.mText);
    // Items span from one scaled unit below the top to two above the bottom, which leaves room for
    // the bottom line.
    mItems.push_back(IRECT(x, scaled(1), x + w, height - scaled(2)));
    x += w;
  }
}

void X11MenuBar::Draw(X11Context& ctx, Window window)
{
  const int height = mBuffer.Height();
  // At least one pixel, so the bottom line does not vanish when scaling rounds it down to zero.
  const int line = std::max(1, EditorScale::ToPixels(1, mPercent));
  mBuffer.SetClip(mBuffer.Bounds());
  mBuffer.FillRect(mBuffer.Bounds(), kFace, 1.0f);
  mBuffer.FillRect(IRECT(0, height - line, mBuffer.Width(), height), kLine, 1.0f);
  for (size_t i = 0; i < mItems.size(); ++i)
  {
    // mPressed is -1 when nothing is pressed, so no item gets the pressed face then.
    const bool pressed = static_cast<int>(i) == mPressed;
    if (pressed)
      mBuffer.FillRect(mItems[i], kPressedFace, 1.0f);
    const IText style(EditorScale::ToPixels(kFontSize, mPercent), pressed ? &COLOR_WHITE : &kText, kFont,
                      IText::kStyleNormal, IText::kAlignCenter);
    TextRenderer::Draw(mBuffer, style, mTexts[i].c_str(), mItems[i]);
  }
  PutFrameBuffer(ctx, window, mBuffer, mBuffer.Bounds());
  XFlush(ctx.mDisplay);
}

int X11MenuBar::Release(int x, int y)
{
  const int pressed = mPressed;
  // Cleared on every release, so a second release without a new press returns -1.
  mPressed = -1;
  // A press that started outside every item left mPressed at -1, so its release returns -1
  // wherever it ends.
  return pressed >= 0 && ItemAt(x, y) == pressed ? pressed : -1;
}

int X11MenuBar::ItemAt(int x, int y) const
{
  for (size_t i = 0; i < mItems.size(); ++i)
    if (mItems[i].Contains(x, y))
      return static_cast<int>(i);
  return -1;
}
