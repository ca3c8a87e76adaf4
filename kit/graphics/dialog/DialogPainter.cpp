#include "DialogPainter.h"

#include <algorithm>
#include <string>

#include "DialogLook.h"
#include "kit/graphics/drawing/TextRenderer.h"

namespace {

constexpr int kArrowWidth = 16;
constexpr int kCaptionHeight = 18;
constexpr int kFieldPadding = 4;
constexpr IColor kButtonFace(255, 250, 250, 250);
constexpr IColor kButtonPressed(255, 200, 200, 200);
constexpr IColor kErrorIcon(255, 200, 40, 40);
constexpr IColor kInformationIcon(255, 40, 100, 200);

class Painter
{
public:
  Painter(FrameBuffer& fb, const IDialog& dialog) : mFb(fb), mDialog(dialog) {}

  IText TextStyle(const IColor& color, IText::EAlign align = IText::kAlignNear) const
  {
    if (mDialog.FontSize() > 0 && !mDialog.FontFamily().empty())
      return IText(mDialog.FontSize(), &color, mDialog.FontFamily().c_str(), IText::kStyleNormal, align);
    return Style(color, align);
  }

  void GroupBox(const IDialog::Control& c, const IColor& textColor)
  {
    const IText style = TextStyle(textColor);
    Frame(mFb, IRECT(c.mRect.L, c.mRect.T + kCaptionHeight / 2, c.mRect.R, c.mRect.B), kSeparator);
    if (c.mText.empty())
      return;
    const int textWidth = TextRenderer::Measure(style, c.mText.c_str()).mWidth;
    const IRECT caption(c.mRect.L + 8, c.mRect.T, c.mRect.L + 14 + textWidth, c.mRect.T + kCaptionHeight);
    mFb.FillRect(caption, kFace, 1.0f);
    TextRenderer::Draw(mFb, style, c.mText.c_str(), IRECT(caption.L + 3, caption.T, caption.R, caption.B));
  }

  void Button(const IDialog::Control& c, const IColor& textColor, int pressedId)
  {
    mFb.FillRect(c.mRect, c.mId == pressedId ? kButtonPressed : kButtonFace, 1.0f);
    const bool entered = c.mEnabled && c.mId == mDialog.EnterButtonId();
    Frame(mFb, c.mRect, entered ? kHighlight : kBorder, entered ? 2 : 1);
    TextRenderer::Draw(mFb, TextStyle(textColor, IText::kAlignCenter), c.mText.c_str(), c.mRect);
    if (c.mEnabled && c.mId == mDialog.FocusedId())
      DottedFrame(IRECT(c.mRect.L + kFocusFrameInset, c.mRect.T + kFocusFrameInset, c.mRect.R - kFocusFrameInset,
                        c.mRect.B - kFocusFrameInset));
  }

  void DropDownList(const IDialog::Control& c, const IColor& textColor)
  {
    mFb.FillRect(c.mRect, c.mEnabled ? kFieldBack : kFace, 1.0f);
    Frame(mFb, c.mRect, c.mEnabled && c.mId == mDialog.FocusedId() ? kHighlight : kBorder);
    const std::string text = c.mSelection >= 0 ? c.mItems[static_cast<size_t>(c.mSelection)] : std::string();
    const IRECT inner(c.mRect.L + kFieldPadding, c.mRect.T, c.mRect.R - kArrowWidth, c.mRect.B);
    mFb.SetClip(inner);
    TextRenderer::Draw(mFb, TextStyle(textColor), text.c_str(), inner);
    mFb.SetClip(mFb.Bounds());
    // The arrow in the kit's font, which has it whatever the dialog's font.
    TextRenderer::Draw(mFb, Style(textColor, IText::kAlignCenter), "\xE2\x96\xBE",
                       IRECT(c.mRect.R - kArrowWidth, c.mRect.T, c.mRect.R, c.mRect.B));
  }

  // The text scrolled so that the caret stays in view.
  void Edit(const IDialog::Control& c, const IColor& textColor)
  {
    mFb.FillRect(c.mRect, kFieldBack, 1.0f);
    const bool focused = c.mId == mDialog.FocusedId();
    Frame(mFb, c.mRect, focused ? kHighlight : kBorder);
    const IText style = TextStyle(textColor);
    const IRECT inner(c.mRect.L + kFieldPadding, c.mRect.T, c.mRect.R - kFieldPadding, c.mRect.B);
    const std::string& text = c.mEdit.Text();
    const int prefix =
      TextRenderer::Measure(style, text.substr(0, static_cast<size_t>(c.mEdit.Caret())).c_str()).mWidth;
    const int x = std::min(inner.L, inner.R - 1 - prefix);
    mFb.SetClip(inner);
    TextRenderer::Draw(mFb, style, text.c_str(), IRECT(x, inner.T, inner.R + 4096, inner.B));
    if (focused)
      mFb.FillRect(IRECT(x + prefix, inner.T + 4, x + prefix + 1, inner.B - 4), textColor, 1.0f);
    mFb.SetClip(mFb.Bounds());
  }

  // A filled disc with a cross (error) or an "i" (information).
  void Icon(const IDialog::Control& c)
  {
    const bool error = c.mIcon == IDialog::kIconError;
    const IColor color = error ? kErrorIcon : kInformationIcon;
    const int r = std::min(c.mRect.W(), c.mRect.H()) / 2;
    const int cx = c.mRect.L + r;
    const int cy = c.mRect.T + r;
    for (int dy = -r; dy < r; ++dy)
    {
      int half = 0;
      while ((half + 1) * (half + 1) + (dy + 0.5) * (dy + 0.5) <= r * r)
        ++half;
      mFb.FillRect(IRECT(cx - half, cy + dy, cx + half, cy + dy + 1), color, 1.0f);
    }
    const IText glyph(22, &COLOR_WHITE, kFont, IText::kStyleBold, IText::kAlignCenter);
    TextRenderer::Draw(mFb, glyph, error ? "\xC3\x97" : "i", IRECT(cx - r, cy - r, cx + r, cy + r));
  }

  // Every other pixel of the rectangle's edge.
  void DottedFrame(const IRECT& r)
  {
    for (int x = r.L; x < r.R; x += 2)
    {
      mFb.FillRect(IRECT(x, r.T, x + 1, r.T + 1), kTextColor, 1.0f);
      mFb.FillRect(IRECT(x, r.B - 1, x + 1, r.B), kTextColor, 1.0f);
    }
    for (int y = r.T; y < r.B; y += 2)
    {
      mFb.FillRect(IRECT(r.L, y, r.L + 1, y + 1), kTextColor, 1.0f);
      mFb.FillRect(IRECT(r.R - 1, y, r.R, y + 1), kTextColor, 1.0f);
    }
  }

private:
  FrameBuffer& mFb;
  const IDialog& mDialog;
};

} // namespace

void DrawDialog(FrameBuffer& fb, const IDialog& dialog, int pressedId)
{
  Painter painter(fb, dialog);
  fb.SetClip(fb.Bounds());
  fb.FillRect(fb.Bounds(), kFace, 1.0f);
  for (const IDialog::Control& c : dialog.Controls())
  {
    const IColor textColor = c.mEnabled ? kTextColor : kDisabledText;
    switch (c.mKind)
    {
      case IDialog::kLabel:
        TextRenderer::Draw(fb, painter.TextStyle(textColor), c.mText.c_str(), c.mRect);
        break;
      case IDialog::kGroupBox:
        painter.GroupBox(c, textColor);
        break;
      case IDialog::kButton:
        painter.Button(c, textColor, pressedId);
        break;
      case IDialog::kDropDownList:
        painter.DropDownList(c, textColor);
        break;
      case IDialog::kEdit:
        painter.Edit(c, textColor);
        break;
      case IDialog::kIcon:
        painter.Icon(c);
        break;
    }
  }
}
