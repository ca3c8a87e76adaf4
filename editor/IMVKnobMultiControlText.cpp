#include "IMVKnobMultiControlText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/controls/IBitmapControl.h"

namespace {

constexpr int kTextSize = 14;
constexpr IColor kTextColor(160, 255, 255, 192);
constexpr int kTextMargin = 4;   // the text's area is wider than the knob on each side
constexpr int kTextTop = 1;      // gap between the knob frame and the text's area
constexpr int kTextBandHeight = 10;
constexpr int kDisplayCapacity = 64; // what IParam::GetDisplayForHost may write
constexpr int kTextCapacity = kDisplayCapacity + IParam::kTextLength;

} // namespace

IMVKnobMultiControlText::IMVKnobMultiControlText(Gantrix* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                                                 bool wheelByStep)
  : IKnobControl(plug,
                 IRECT(x, y, x + bitmap.W, y + bitmap.FrameHeight() + kTextHeight),
                 paramIdx, kVertical, kDefaultGearing),
    mPlugin(plug), mKnobBitmap(bitmap)
{
  mKnobRect = IRECT(x, y, x + bitmap.FrameWidth(), y + bitmap.FrameHeight());
  mText = IText(kTextSize, &kTextColor, "Arial", IText::kStyleNormal, IText::kAlignCenter, 0,
                IText::kQualityClearType);
  mTextRect = IRECT(mKnobRect.L - kTextMargin, mKnobRect.B + kTextTop, mKnobRect.R + kTextMargin,
                    mKnobRect.B + kTextTop + kTextBandHeight);

  const IParam* param = plug->GetParam(paramIdx);
  mValue = param->GetNormalized();
  mWheelGearing = wheelByStep ? param->GetStep() / (param->GetMax() - param->GetMin()) : kFineWheelGearing;
  mDefaultValue = param->GetDefaultNormalized();
  mDisablePrompt = true;
}

void IMVKnobMultiControlText::OnMouseWheel(int /*x*/, int /*y*/, const IMouseMod& mod, int d)
{
  if (mValue != mValueAfterWheel)
    mWheelPosition = mValue;
  double step = mWheelGearing;
  if (!(mod.S || mod.C) && mWheelGearing < kCoarseBelow)
    step *= kCoarseWheelFactor;
  // Small steps of a whole-numbered parameter add up here until they reach its next value.
  mWheelPosition = std::clamp(mWheelPosition + step * d, 0.0, 1.0);
  mValue = mWheelPosition;
  SetDirty(true);
  // The knob shows exactly the value the parameter took, not the wheel's position, which
  // may lie between two of its values or beside one in the last bit.
  {
    WDL_MutexLock lock(mPlugin->GetMutex());
    mValue = mPlugin->GetParam(mParamIdx)->GetNormalized();
  }
  mValueAfterWheel = mValue;
}

bool IMVKnobMultiControlText::DrawKnob(IGraphics* graphics)
{
  return graphics->DrawBitmap(mKnobBitmap, mKnobRect, IBitmapControl::FrameForValue(mValue, mKnobBitmap.N), &mBlend);
}

bool IMVKnobMultiControlText::Draw(IGraphics* graphics)
{
  DrawKnob(graphics);
  if (mParamIdx == kTempo)
    return true; // the tempo knob has a read-out instead

  char text[kTextCapacity];
  if (mDisplayText[0])
  {
    std::snprintf(text, sizeof text, "%s", mDisplayText);
  }
  else
  {
    char display[kDisplayCapacity];
    WDL_MutexLock lock(mPlugin->GetMutex());
    const IParam* param = mPlugin->GetParam(mParamIdx);
    param->GetDisplayForHost(display);
    std::snprintf(text, sizeof text, "%s%s", display, param->GetLabelForHost());
  }
  if (!text[0])
    return true;
  return graphics->DrawIText(mText, text, mTextRect);
}

void IMVKnobMultiControlText::SetDisplayText(const char* text)
{
  char cut[kDisplayTextCapacity];
  std::snprintf(cut, sizeof cut, "%s", text ? text : "");
  if (std::strcmp(cut, mDisplayText) == 0)
    return;
  std::memcpy(mDisplayText, cut, sizeof cut);
  SetDirty(false);
}
