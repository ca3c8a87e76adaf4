/*
 * Draws a fixed string, or one the plug-in replaces, in its text style.
 */
#include "ITextControl.h"

#include "kit/graphics/IGraphics.h"

ITextControl::ITextControl(IPlugBase* plug, const IRECT& rect, const IText& text, const char* str)
  : IControl(plug, rect), mStr(str ? str : "")
{
  mText = text;
}

bool ITextControl::Draw(IGraphics* graphics)
{
  // An empty string draws nothing and still reports success.
  return mStr.empty() || graphics->DrawIText(mText, mStr.c_str(), mRECT);
}

void ITextControl::SetTextFromPlug(const char* str)
{
  const std::string text = str ? str : "";
  // Only a real change marks the control dirty, so repeated identical texts cause no redraw.
  if (text != mStr)
  {
    mStr = text;
    SetDirty(false);
  }
}
