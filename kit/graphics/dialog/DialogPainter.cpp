/*
 * Paints a dialog model into a frame buffer. DrawDialog clears the buffer to the face colour, then
 * hands each control, in the order added, to the matching Painter method. Painter holds the
 * buffer, the dialog and the scale. Every method converts layout lengths through S and control
 * rectangles through Rect, so one layout serves every scale. The dialog is read for its focus,
 * Enter button and font but never changed.
 */
#include "DialogPainter.h"

#include <algorithm>
#include <string>

#include "DialogLook.h"
#include "kit/graphics/EditorScale.h"
#include "kit/graphics/drawing/TextRenderer.h"

namespace {

// Width kept free at the right of a drop-down list for its arrow, in unscaled pixels.
constexpr int kArrowWidth = 16;
// Height of a group box's caption strip; the box's frame starts at half of it.
constexpr int kCaptionHeight = 18;
constexpr int kFieldPadding = 4;
constexpr IColor kButtonFace(255, 250, 250, 250);
constexpr IColor kButtonPressed(255, 200, 200, 200);
constexpr IColor kErrorIcon(255, 200, 40, 40);
constexpr IColor kInformationIcon(255, 40, 100, 200);

// Draws in pixels at the scale: every length of the dialog's layout goes through S, every
// control's rectangle through Rect, and texts are set at their scaled sizes.
class Painter
{
public:
  // The buffer and dialog are held by reference and must outlive the painter, as they do inside
  // DrawDialog.
  Painter(FrameBuffer& fb, const IDialog& dialog, int percent) : mFb(fb), mDialog(dialog), mPercent(percent) {}

  // A length in pixels; a line stays at least one pixel.
  int S(int length) const
  {
    const int pixels = EditorScale::ToPixels(length, mPercent);
    // When scaling would shrink a positive length to 0, it is kept at 1 pixel, so frames, dots and
    // carets never vanish at small scales.
    return length > 0 ? std::max(pixels, 1) : pixels;
  }
  IRECT Rect(const IRECT& r) const { return EditorScale::ToPixels(r, mPercent); }

  IText TextStyle(const IColor& color, IText::EAlign align = IText::kAlignNear) const
  {
    // The dialog's own font is used only when both a family and a positive size are set. Its size
    // goes through S, while the kit's style scales itself by percent.
    if (mDialog.FontSize() > 0 && !mDialog.FontFamily().empty())
      return IText(S(mDialog.FontSize()), &color, mDialog.FontFamily().c_str(), IText::kStyleNormal, align);
    return Style(color, align, IText::kStyleNormal, mPercent);
  }

  void Label(const IDialog::Control& c, const IColor& textColor)
  {
    TextRenderer::Draw(mFb, TextStyle(textColor), c.mText.c_str(), Rect(c.mRect));
  }

  void GroupBox(const IDialog::Control& c, const IColor& textColor)
  {
    const IText style = TextStyle(textColor);
    const IRECT r = Rect(c.mRect);
    const int captionHeight = S(kCaptionHeight);
    // The frame's top edge runs through the middle of the caption strip, so the caption text sits
    // on the line.
    Frame(mFb, IRECT(r.L, r.T + captionHeight / 2, r.R, r.B), kSeparator, S(1));
    if (c.mText.empty())
      return;
    const int textWidth = TextRenderer::Measure(style, c.mText.c_str()).mWidth;
    // The caption box starts 8 pixels in and is 6 pixels wider than the text. Filling it with the
    // face colour erases the frame line behind the text, which is drawn 3 pixels in.
    const IRECT caption(r.L + S(8), r.T, r.L + S(14) + textWidth, r.T + captionHeight);
    mFb.FillRect(caption, kFace, 1.0f);
    TextRenderer::Draw(mFb, style, c.mText.c_str(), IRECT(caption.L + S(3), caption.T, caption.R, caption.B));
  }

  void Button(const IDialog::Control& c, const IColor& textColor, int pressedId)
  {
    const IRECT r = Rect(c.mRect);
    mFb.FillRect(r, c.mId == pressedId ? kButtonPressed : kButtonFace, 1.0f);
    const bool entered = c.mEnabled && c.mId == mDialog.EnterButtonId();
    // The button Enter would press gets a 2-pixel highlight frame, the others a 1-pixel border.
    Frame(mFb, r, entered ? kHighlight : kBorder, entered ? S(2) : S(1));
    TextRenderer::Draw(mFb, TextStyle(textColor, IText::kAlignCenter), c.mText.c_str(), r);
    if (c.mEnabled && c.mId == mDialog.FocusedId())
    {
      const int inset = S(kFocusFrameInset);
      DottedFrame(IRECT(r.L + inset, r.T + inset, r.R - inset, r.B - inset));
    }
  }

  void DropDownList(const IDialog::Control& c, const IColor& textColor)
  {
    const IRECT r = Rect(c.mRect);
    mFb.FillRect(r, c.mEnabled ? kFieldBack : kFace, 1.0f);
    Frame(mFb, r, c.mEnabled && c.mId == mDialog.FocusedId() ? kHighlight : kBorder, S(1));
    // A selection of -1 shows an empty field.
    const std::string text = c.mSelection >= 0 ? c.mItems[static_cast<size_t>(c.mSelection)] : std::string();
    const IRECT inner(r.L + S(kFieldPadding), r.T, r.R - S(kArrowWidth), r.B);
    // The clip stops a long item from running under the arrow. The full clip is restored straight
    // after.
    mFb.SetClip(inner);
    TextRenderer::Draw(mFb, TextStyle(textColor), text.c_str(), inner);
    mFb.SetClip(mFb.Bounds());
    // The arrow in the kit's font, which has it whatever the dialog's font.
    TextRenderer::Draw(mFb, Style(textColor, IText::kAlignCenter, IText::kStyleNormal, mPercent), "\xE2\x96\xBE",
                       IRECT(r.R - S(kArrowWidth), r.T, r.R, r.B));
  }

  // The text scrolled so that the caret stays in view.
  void Edit(const IDialog::Control& c, const IColor& textColor)
  {
    const IRECT r = Rect(c.mRect);
    mFb.FillRect(r, kFieldBack, 1.0f);
    const bool focused = c.mId == mDialog.FocusedId();
    Frame(mFb, r, focused ? kHighlight : kBorder, S(1));
    const IText style = TextStyle(textColor);
    const IRECT inner(r.L + S(kFieldPadding), r.T, r.R - S(kFieldPadding), r.B);
    const std::string& text = c.mEdit.Text();
    const int prefix =
      TextRenderer::Measure(style, text.substr(0, static_cast<size_t>(c.mEdit.Caret())).c_str()).mWidth;
    const int caretWidth = S(1);
    // The text is shifted left only as far as needed to keep the caret inside. With inner 10..110,
    // a prefix of 50 gives x = 10, while a prefix of 150 gives x = min(10, -41) = -41, putting the
    // caret at pixel 109.
    const int x = std::min(inner.L, inner.R - caretWidth - prefix);
    mFb.SetClip(inner);
    // The drawing rectangle reaches far to the right so that only the clip, not the rectangle,
    // cuts the text.
    TextRenderer::Draw(mFb, style, text.c_str(), IRECT(x, inner.T, inner.R + 4096, inner.B));
    if (focused)
      mFb.FillRect(IRECT(x + prefix, inner.T + S(4), x + prefix + caretWidth, inner.B - S(4)), textColor, 1.0f);
    mFb.SetClip(mFb.Bounds());
  }

  // A filled disc with a cross (error) or an "i" (information).
  void Icon(const IDialog::Control& c)
  {
    const bool error = c.mIcon == IDialog::kIconError;
    const IColor color = error ? kErrorIcon : kInformationIcon;
    const IRECT rect = Rect(c.mRect);
    // The disc's radius is half the shorter side, centred in the square at the rectangle's top
    // left.
    const int r = std::min(rect.W(), rect.H()) / 2;
    const int cx = rect.L + r;
    const int cy = rect.T + r;
    for (int dy = -r; dy < r; ++dy)
    {
      int half = 0;
      // Each row's half-width is the largest one whose next pixel still lies inside the circle,
      // measured at the row's centre dy + 0.5. For example, r = 10 and dy = -1 give half = 9,
      // since 100 + 0.25 exceeds 100.
      while ((half + 1) * (half + 1) + (dy + 0.5) * (dy + 0.5) <= r * r)
        ++half;
      mFb.FillRect(IRECT(cx - half, cy + dy, cx + half, cy + dy + 1), color, 1.0f);
    }
    // The glyph has a fixed scaled size and bold white kit font, independent of the dialog's font.
    const IText glyph(S(22), &COLOR_WHITE, kFont, IText::kStyleBold, IText::kAlignCenter);
    TextRenderer::Draw(mFb, glyph, error ? "\xC3\x97" : "i", IRECT(cx - r, cy - r, cx + r, cy + r));
  }

  // Every other dot of the rectangle's edge (a dot: a pixel at 100%).
  void DottedFrame(const IRECT& r)
  {
    const int dot = S(1);
    // Stepping by two dots leaves one dot's gap between dots along each edge.
    for (int x = r.L; x < r.R; x += 2 * dot)
    {
      mFb.FillRect(IRECT(x, r.T, x + dot, r.T + dot), kTextColor, 1.0f);
      mFb.FillRect(IRECT(x, r.B - dot, x + dot, r.B), kTextColor, 1.0f);
    }
    for (int y = r.T; y < r.B; y += 2 * dot)
    {
      mFb.FillRect(IRECT(r.L, y, r.L + dot, y + dot), kTextColor, 1.0f);
      mFb.FillRect(IRECT(r.R - dot, y, r.R, y + dot), kTextColor, 1.0f);
    }
  }

private:
  FrameBuffer& mFb;
  const IDialog& mDialog;
  int mPercent;
};

} // namespace

void DrawDialog(FrameBuffer& fb, const IDialog& dialog, int pressedId, int percent)
{
  Painter painter(fb, dialog, percent);
  // The clip is reset first so the face fill covers the whole buffer, whatever clip an earlier
  // drawing left.
  fb.SetClip(fb.Bounds());
  fb.FillRect(fb.Bounds(), kFace, 1.0f);
  // Controls are painted in the order added, so a later control covers an earlier one where they
  // overlap; a group box added before its contents stays beneath them.
  for (const IDialog::Control& c : dialog.Controls())
  {
    // Disabled controls draw their text grey; icons take no text colour.
    const IColor textColor = c.mEnabled ? kTextColor : kDisabledText;
    switch (c.mKind)
    {
      case IDialog::kLabel:
        painter.Label(c, textColor);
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
