/*
 * Shows a text box whose value is either a parameter with display texts or, with
 * kTagBankSelectMode, the engine's auto-select-bank flag. Draw turns the current value into text.
 * A click builds a menu of every choice with the current one checked, and the pick is written
 * back. For a parameter this goes through SetValueFromUserInput; for the bank mode it goes through
 * the engine under its lock, with mValue following it.
 */
#include "IMVPopUpMenuControl.h"

#include <cstring>

#include "editor/ControlValue.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/IPopupMenu.h"

namespace {

constexpr IColor kTextColor(192, 255, 255, 255);
constexpr int kDisplayTextSize = 64;
enum EBankSelectItem { kItemManual = 0, kItemAuto = 1 };

} // namespace

IMVPopUpMenuControl::IMVPopUpMenuControl(Gantrix* plug, const IRECT& rect, int paramIdx)
  : IControl(plug, rect, paramIdx, IChannelBlend(IChannelBlend::kBlendNone, 1.0f)), mOwner(plug),
    mTextRect(rect.L, rect.T + 1, rect.R, rect.B)
{
  mText = IText(14, &kTextColor, "Arial", IText::kStyleNormal, IText::kAlignCenter, 0, IText::kQualityClearType);
  mDblAsSingleClick = true;
  // In bank mode the value starts as 1 for auto-select and 0 for manual.
  mValue = IsBankSelectMode() ? (AutoSelectBank() ? 1.0 : 0.0) : NormalizedParamValue(plug, paramIdx);
}

bool IMVPopUpMenuControl::IsBankSelectMode() const
{
  return mParamIdx == kTagBankSelectMode;
}

// The flag is also written when another thread loads a program: read it under the lock.
bool IMVPopUpMenuControl::AutoSelectBank() const
{
  WDL_MutexLock lock(mOwner->GetMutex());
  return mOwner->GetAutoSelectBank();
}

bool IMVPopUpMenuControl::Draw(IGraphics* graphics)
{
  graphics->FillIRect(COLOR_TRANSPARENT, mTextRect);
  // Starts as an empty string, so a control with no parameter draws nothing and returns true.
  char text[kDisplayTextSize] = {};
  if (IsBankSelectMode())
    std::strcpy(text, AutoSelectBank() ? "AUTO SELECT" : "MANUAL SELECT");
  else if (const IParam* param = GetParam())
    param->GetDisplayForHost(PlainValueOf(*param, mValue), false, text);
  return !*text || graphics->DrawIText(mText, text, mTextRect);
}

void IMVPopUpMenuControl::OnMouseDown(int /*x*/, int /*y*/, const IMouseMod& /*mod*/)
{
  IGraphics* graphics = GetGUI();
  if (!graphics)
    return;
  if (IsBankSelectMode())
    ShowBankSelectMenu(graphics);
  else
    ShowParamMenu(graphics);
}

void IMVPopUpMenuControl::ShowBankSelectMenu(IGraphics* graphics)
{
  const bool autoSelect = AutoSelectBank();
  IPopupMenu menu;
  // Both items use -1 as their command and are told apart by index (kItemManual, kItemAuto).
  menu.AddItem("Select Bank manually", -1, autoSelect ? IPopupMenuItem::kNoFlags : IPopupMenuItem::kChecked);
  menu.AddItem("Auto-select Bank while playing", -1, autoSelect ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
  IPopupMenu* picked = graphics->CreateIPopupMenu(menu, mRECT);
  if (!picked)
    return;
  // Any pick other than item 1 means manual.
  const bool pickedAuto = picked->GetChosenItemIdx() == kItemAuto;
  {
    WDL_MutexLock lock(mOwner->GetMutex());
    mOwner->SetAutoSelectBank(pickedAuto);
  }
  mValue = pickedAuto ? 1.0 : 0.0;
  SetDirty(true); // binds no parameter: only marks the box for drawing
}

void IMVPopUpMenuControl::ShowParamMenu(IGraphics* graphics)
{
  const IParam* param = GetParam();
  if (!param)
    return;
  char current[kDisplayTextSize];
  // The check mark follows the parameter's value in the plug, not the control's mValue.
  param->GetDisplayForHost(PlainValueOf(*param, NormalizedParamValue(mPlug, mParamIdx)), false, current);
  IPopupMenu menu;
  for (int i = 0; i < param->GetNDisplayTexts(); ++i)
  {
    const char* text = param->GetDisplayText(i);
    // Equal texts are all checked.
    menu.AddItem(text, -1, std::strcmp(text, current) == 0 ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
  }
  if (IPopupMenu* picked = graphics->CreateIPopupMenu(menu, mRECT))
    SetValueFromUserInput(param->GetNormalized(static_cast<double>(picked->GetChosenItemIdx())));
}
