/*
 * Handles the base control's values: values from the plug-in and from the user both end in
 * SetDirty, which clamps them to 0..1 and marks the control, but only user values are pushed. A
 * right click opens a prompt, either a popup menu of display texts or a text entry, and the
 * entry's answer comes back through TextFromTextEntry.
 */
#include "IControl.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "kit/graphics/IGraphics.h"
#include "kit/graphics/IPopupMenu.h"
#include "kit/plug/IParam.h"
#include "kit/plug/IPlugBase.h"

namespace {
constexpr int kDisplayBuffer = 128;
}

IControl::IControl(IPlugBase* plug, const IRECT& rect, int paramIdx, IChannelBlend blend)
  : mPlug(plug), mRECT(rect), mTargetRECT(rect), mParamIdx(paramIdx), mBlend(blend)
{
}

IParam* IControl::GetParam() const
{
  return mPlug && mParamIdx >= 0 ? mPlug->GetParam(mParamIdx) : nullptr;
}

void IControl::OnMouseDown(int /*x*/, int /*y*/, const IMouseMod& mod)
{
  if (mod.R && !mDisablePrompt)
    PromptUserInput();
}

void IControl::OnMouseDblClick(int /*x*/, int /*y*/, const IMouseMod& /*mod*/)
{
  // A negative default means none was recorded yet, because SetValueFromPlug records only the
  // first value it gets.
  if (mDefaultValue >= 0.0)
  {
    mValue = mDefaultValue;
    SetDirty(true);
  }
}

void IControl::SetValueFromPlug(double value)
{
  if (mDefaultValue < 0.0)
    mDefaultValue = value;
  if (mValue != value)
  {
    mValue = value;
    SetDirty(false);
  }
}

void IControl::SetValueFromUserInput(double value)
{
  if (mValue != value)
  {
    mValue = value;
    SetDirty(true);
  }
}

void IControl::SetDirty(bool pushParamToPlug)
{
  mValue = std::clamp(mValue, 0.0, 1.0);
  mDirty = true;
  if (pushParamToPlug && mPlug && mParamIdx >= 0)
    mPlug->SetParameterFromGUI(mParamIdx, mValue);
}

void IControl::Hide(bool hide)
{
  mHide = hide;
  SetDirty(false);
}

void IControl::GrayOut(bool gray)
{
  // The weight is saved only on the change into grey, so a second GrayOut(true) cannot overwrite
  // it with kGrayedWeight.
  if (gray && !mGrayed)
  {
    mBlendWeightBeforeGray = mBlend.mWeight;
    mBlend.mWeight = kGrayedWeight;
  }
  else if (!gray && mGrayed)
  {
    mBlend.mWeight = mBlendWeightBeforeGray;
  }
  mGrayed = gray;
  SetDirty(false);
}

void IControl::PromptUserInput()
{
  IParam* param = GetParam();
  IGraphics* graphics = GetGUI();
  if (!param || !graphics)
    return;
  const int texts = param->GetNDisplayTexts();
  if (texts > 0)
  {
    IPopupMenu menu;
    char current[kDisplayBuffer];
    param->GetDisplayForHost(current);
    for (int i = 0; i < texts; ++i)
    {
      const char* text = param->GetDisplayText(i);
      // The item whose text matches the current display text gets the check mark.
      menu.AddItem(text, -1, std::string(text) == current ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
    }
    if (IPopupMenu* picked = graphics->CreateIPopupMenu(menu, mRECT))
      SetValueFromUserInput(param->GetNormalized(static_cast<double>(picked->GetChosenItemIdx())));
    return;
  }
  char current[kDisplayBuffer];
  param->GetDisplayForHost(current);
  graphics->CreateTextEntry(this, mText, mRECT, current, param);
}

void IControl::TextFromTextEntry(const char* text)
{
  IParam* param = GetParam();
  if (!param || !text)
    return;
  int mapped = 0;
  if (param->MapDisplayText(text, &mapped))
  {
    SetValueFromUserInput(param->GetNormalized(static_cast<double>(mapped)));
    return;
  }
  // Numbers are read without the process locale; a text that is no number changes nothing.
  while (*text == ' ')
    ++text;
  if (*text == '+')
    ++text;
  double plain = 0.0;
  const auto [end, error] = std::from_chars(text, text + std::strlen(text), plain);
  if (error == std::errc() && end != text)
    SetValueFromUserInput(param->GetNormalized(std::clamp(plain, param->GetMin(), param->GetMax())));
}
