// The graphics object's text entry: an edit box drawn over a control, which hands its
// text to the control when confirmed (GUI thread).

#include "IGraphics.h"

#include <algorithm>

#include "EditorScale.h"
#include "controls/IControl.h"
#include "drawing/TextRenderer.h"

namespace {

constexpr int kTextEntryPadding = 2;

} // namespace

// ---- Text entry ----

void IGraphics::CreateTextEntry(IControl* control, const IText& text, const IRECT& rect, const char* str,
                                IParam* /*param*/)
{
  if (mTextEntryControl)
    EndTextEntry(true);
  if (!control)
    return;
  mTextEntryControl = control;
  mTextEntryStyle = text;
  mTextEntryRect = rect.Intersect(IRECT(0, 0, mWidth, mHeight));
  mTextEntry.Start(str, control->GetTextEntryLength());
  AddDirty(mTextEntryRect);
  if (IGraphicsPlatform* platform = GetPlatform())
    platform->TextEntryFocus(true);
}

void IGraphics::EndTextEntry(bool commit)
{
  IControl* control = mTextEntryControl;
  const std::string text = mTextEntry.Text();
  mTextEntryControl = nullptr;
  AddDirty(mTextEntryRect);
  if (IGraphicsPlatform* platform = GetPlatform())
    platform->TextEntryFocus(false);
  if (commit && control)
    control->TextFromTextEntry(text.c_str());
}

void IGraphics::DrawTextEntry()
{
  // In window pixels at the scale: the box, the text at the scaled size, the caret.
  const int percent = ScalePercent();
  const IRECT box = ToWindow(mTextEntryRect);
  const int padding = EditorScale::ToPixels(kTextEntryPadding, percent);
  const int caretWidth = std::max(1, EditorScale::ToPixels(1, percent));
  mFrameBuffer.FillRect(box, mTextEntryStyle.mTextEntryBGColor, 1.0f);
  IText style = mTextEntryStyle;
  style.mColor = mTextEntryStyle.mTextEntryFGColor;
  style.mSize = std::max(1, EditorScale::ToPixels(mTextEntryStyle.mSize, percent));
  const std::string& text = mTextEntry.Text();
  const int width = TextRenderer::Measure(style, text.c_str()).mWidth;
  const int prefix = TextRenderer::Measure(style, text.substr(0, static_cast<size_t>(mTextEntry.Caret())).c_str()).mWidth;
  const IRECT inner(box.L + padding, box.T, box.R - padding, box.B);
  int x = inner.L;
  if (style.mAlign == IText::kAlignCenter)
    x = inner.L + (inner.W() - width) / 2;
  else if (style.mAlign == IText::kAlignFar)
    x = inner.R - width;
  // Keep the caret inside the box when the text is wider than it.
  if (x + prefix > inner.R - caretWidth)
    x = inner.R - caretWidth - prefix;
  if (x + prefix < inner.L)
    x = inner.L - prefix;
  style.mAlign = IText::kAlignNear;
  TextRenderer::Draw(mFrameBuffer, style, text.c_str(), IRECT(x, box.T, x + width, box.B));
  const TextRenderer::Metrics metrics = TextRenderer::Measure(style, "Ag");
  const int cell = std::min(metrics.mAscent + metrics.mDescent, box.H());
  const int top = box.T + (box.H() - cell) / 2;
  mFrameBuffer.FillRect(IRECT(x + prefix, top, x + prefix + caretWidth, top + cell), style.mColor, 1.0f);
}
