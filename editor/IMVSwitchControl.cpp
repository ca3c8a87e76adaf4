/*
 * Handles clicks on two-frame switches by their tag. Bank, play, record and mode tags run engine
 * commands under the plug-in lock, and any other tag falls back to the kit's parameter toggle.
 * After a command, ShowState sets the picture from the engine's state. A right click on a bank
 * button opens a copy menu, shown without the lock. Tags are negative: BankOfTag and ModeOfTag
 * recover the bank or mode by subtracting the tag from a base tag.
 */
#include "IMVSwitchControl.h"

#include <cstdio>

#include "editor/ValuePopupMenuItem.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"

namespace {

constexpr int kCaptionSize = 14;
constexpr IColor kCaptionColor(192, 0, 0, 0);
constexpr int kCaptionDropOff = 2; // the caption moves down with the key when it is pressed in
constexpr int kCaptionDropOn = 3;
constexpr int kMenuTextCapacity = 32;

// The bank a bank button's tag shows, or -1 for another tag.
int BankOfTag(int tag)
{
  // For example, tag kTagShowBank - 3 gives bank 3, and a result outside 0..kNumBanks - 1 gives
  // -1.
  const int bank = kTagShowBank - tag;
  return bank >= 0 && bank < kNumBanks ? bank : -1;
}

// The play mode a mode button's tag sets, or -1 for another tag.
int ModeOfTag(int tag)
{
  const int mode = kTagMode - tag;
  return mode >= 0 && mode < kNumModes ? mode : -1;
}

} // namespace

IMVSwitchControl::IMVSwitchControl(Gantrix* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                                   const char* caption)
  : ISwitchControl(plug, x, y, paramIdx, bitmap, IChannelBlend(IChannelBlend::kBlendNone)), mPlugin(plug)
{
  // The parameters behind these switches have the values 0 and 1: plain and normalised
  // agree.
  if (const IParam* param = paramIdx >= 0 ? plug->GetParam(paramIdx) : nullptr)
    mValue = param->GetNormalized();
  // Without a caption the rectangles stay unset and Draw shows only the bitmap.
  if (caption && caption[0])
  {
    // Copies at most 15 characters and always adds the terminator.
    std::snprintf(mCaption, sizeof mCaption, "%s", caption);
    mCaptionRectOn = IRECT(mRECT.L, mRECT.T + kCaptionDropOn, mRECT.R, mRECT.B);
    mCaptionRectOff = IRECT(mRECT.L, mRECT.T + kCaptionDropOff, mRECT.R, mRECT.B);
    mText = IText(kCaptionSize, &kCaptionColor, "Arial", IText::kStyleNormal, IText::kAlignCenter, 0,
                  IText::kQualityClearType);
  }
}

bool IMVSwitchControl::Draw(IGraphics* graphics)
{
  const bool bitmapDrawn = IBitmapControl::Draw(graphics);
  if (!mCaption[0])
    return bitmapDrawn;
  // A value below 0.5 shows the off frame, so the caption sits 2 pixels down, against 3 pixels
  // when on.
  const bool captionDrawn = graphics->DrawIText(mText, mCaption, mValue < 0.5 ? mCaptionRectOff : mCaptionRectOn);
  return bitmapDrawn && captionDrawn;
}

void IMVSwitchControl::OnMouseDown(int x, int y, const IMouseMod& mod)
{
  // A right click acts only on bank buttons and never falls through to the parameter toggle.
  if (mod.R)
  {
    if (const int bank = BankOfTag(mParamIdx); bank >= 0)
      ShowCopyBankMenu(bank);
    return;
  }
  if (!mod.L)
    return;

  if (const int bank = BankOfTag(mParamIdx); bank >= 0)
    ClickBankButton(bank);
  else if (mParamIdx == kTagPlay)
    ClickPlay();
  else if (mParamIdx == kTagRecord)
    ClickRecord();
  else if (const int mode = ModeOfTag(mParamIdx); mode >= 0)
    ClickMode(mode);
  else
    ISwitchControl::OnMouseDown(x, y, mod); // a parameter is set through the kit
}

void IMVSwitchControl::ClickBankButton(int bank)
{
  WDL_MutexLock lock(mPlugin->GetMutex());
  // In learn mode the bank stays the target by its own tag, while still being shown below.
  if (mPlugin->IsMidiLearnActive())
    mPlugin->LearnTarget(mParamIdx);
  // The shown bank's button stays on; a click on it changes nothing.
  if (mPlugin->GetShownBank() != bank)
    mPlugin->ShowBank(bank);
  ShowState(true);
}

void IMVSwitchControl::ClickPlay()
{
  WDL_MutexLock lock(mPlugin->GetMutex());
  // Play is refused while recording, and the picture is left as it was.
  if (mPlugin->IsRecording())
    return;
  // Play, record and mode pass the negated tag as the learn target.
  if (mPlugin->IsMidiLearnActive())
    mPlugin->LearnTarget(-mParamIdx);
  else if (mPlugin->IsPlaying())
    mPlugin->Stop();
  else
    mPlugin->Start();
  // The picture follows the engine after the command, not the click.
  ShowState(mPlugin->IsPlaying());
}

void IMVSwitchControl::ClickRecord()
{
  WDL_MutexLock lock(mPlugin->GetMutex());
  if (mPlugin->IsPlaying())
    return;
  if (mPlugin->IsMidiLearnActive())
    mPlugin->LearnTarget(-mParamIdx);
  else if (mPlugin->IsRecording())
    mPlugin->StopRecording();
  else
    mPlugin->StartRecording();
  ShowState(mPlugin->IsRecording());
}

void IMVSwitchControl::ClickMode(int mode)
{
  WDL_MutexLock lock(mPlugin->GetMutex());
  IParam* modeParam = mPlugin->GetParam(kMode);
  if (mPlugin->IsMidiLearnActive())
  {
    mPlugin->LearnTarget(-mParamIdx);
  }
  else if (modeParam->Int() != mode)
  {
    // The host is not told: a mode button is a command, not an automation gesture.
    modeParam->Set(mode);
    // Applies the new mode through the plug's own parameter handler.
    mPlugin->OnParamChange(kMode);
  }
  else
  {
    // Clicking the mode already set only refreshes the engine's mode buttons.
    mPlugin->UpdateModeButtons();
  }
  ShowState(modeParam->Int() == mode);
}

void IMVSwitchControl::ShowCopyBankMenu(int bank)
{
  IGraphics* graphics = GetGUI();
  if (!graphics)
    return;
  IPopupMenu menu;
  for (int target = 0; target < kNumBanks; ++target)
  {
    char text[kMenuTextCapacity];
    std::snprintf(text, sizeof text, "Copy to Bank %i", target + 1);
    // Each item carries its 0-based target bank, while its text counts from 1: target 0 shows
    // "Copy to Bank 1".
    menu.AddItem(new ValuePopupMenuItem(text, target, target == bank ? IPopupMenuItem::kDisabled
                                                                     : IPopupMenuItem::kNoFlags));
  }
  IPopupMenu* picked = graphics->CreateIPopupMenu(menu, mRECT);
  if (!picked)
    return;
  if (const auto* item = dynamic_cast<const ValuePopupMenuItem*>(picked->GetItem(picked->GetChosenItemIdx())))
    mPlugin->CopyBank(bank, static_cast<int>(item->GetValue()), true);
}

void IMVSwitchControl::ShowState(bool on)
{
  const double value = on ? 1.0 : 0.0;
  // An unchanged state marks nothing for drawing.
  if (mValue == value)
    return;
  mValue = value;
  SetDirty(false);
}
