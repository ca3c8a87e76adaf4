#include "IMVMidiCCControl.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "editor/ControlValue.h"
#include "editor/ValuePopupMenuItem.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"

namespace {

constexpr IColor kTextColor(192, 255, 255, 255);
constexpr int kDisplayTextSize = 64;
constexpr int kLabelSize = 32;
// A controller's text starts with its number and four blanks; the box shows only the name.
constexpr size_t kControllerNumberPrefix = 7;

struct TargetGroup
{
  const char* mLabel;
  int mFirst;
  int mLast;
};

constexpr TargetGroup kTargetGroups[] = {
  {"Synthesizer", 0, kFirstControllerTarget - 1},
  {"000 - 029", 16, 45},
  {"030 - 059", 46, 75},
  {"060 - 089", 76, 105},
  {"090 - 119", 106, kNoControlTarget - 1},
};

} // namespace

IMVMidiCCControl::IMVMidiCCControl(Gantrix* plug, const IRECT& rect, int paramIdx)
  : IControl(plug, rect, paramIdx, IChannelBlend(IChannelBlend::kBlendNone, 1.0f)), mOwner(plug),
    mTextRect(rect.L, rect.T + 3, rect.R, rect.B - 2)
{
  mText = IText(12, &kTextColor, "Arial", IText::kStyleNormal, IText::kAlignCenter, 0, IText::kQualityClearType);
  mDblAsSingleClick = true;
  // Drawn right away, the box shows the parameter's target, not the kit's initial 0.
  mValue = NormalizedParamValue(plug, paramIdx);
}

bool IMVMidiCCControl::Draw(IGraphics* graphics)
{
  const IParam* param = GetParam();
  if (!param)
    return true;
  const int target = IntValueOf(*param, mValue);
  char text[kDisplayTextSize];
  param->GetDisplayForHost(static_cast<double>(target), false, text);
  const char* label = text;
  if (target >= kFirstControllerTarget && target < kNoControlTarget && std::strlen(text) >= kControllerNumberPrefix)
    label += kControllerNumberPrefix;
  return !*label || graphics->DrawIText(mText, label, mTextRect);
}

void IMVMidiCCControl::OnMouseDown(int x, int /*y*/, const IMouseMod& mod)
{
  IGraphics* graphics = GetGUI();
  if (!graphics)
    return;
  if (mod.R)
    ShowRowMenu(graphics, x);
  else if (mod.L)
    ShowTargetMenu(graphics);
}

void IMVMidiCCControl::ShowTargetMenu(IGraphics* graphics)
{
  const IParam* param = GetParam();
  if (!param)
    return;
  const int current = IntValueOf(*param, NormalizedParamValue(mPlug, mParamIdx));

  IPopupMenu menu;
  char label[kLabelSize];
  for (const TargetGroup& group : kTargetGroups)
  {
    const bool holdsCurrent = current >= group.mFirst && current <= group.mLast;
    std::snprintf(label, sizeof label, "%s%s", group.mLabel, holdsCurrent ? " *" : "");
    auto* submenu = new IPopupMenu;
    for (int target = group.mFirst; target <= group.mLast; ++target)
      submenu->AddItem(param->GetDisplayText(target), -1,
                       target == current ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
    menu.AddItem(label, submenu);
  }
  menu.AddItem(param->GetDisplayText(kNoControlTarget), -1,
               current == kNoControlTarget ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);

  IPopupMenu* picked = graphics->CreateIPopupMenu(menu, mRECT);
  const int group = menu.IndexOfSubmenu(picked);
  int target;
  if (group >= 0 && group < static_cast<int>(std::size(kTargetGroups)))
    target = kTargetGroups[group].mFirst + picked->GetChosenItemIdx();
  else if (picked == &menu)
    target = kNoControlTarget;
  else // nothing picked: the target as it is now (another thread may have changed it meanwhile)
    target = IntValueOf(*param, NormalizedParamValue(mPlug, mParamIdx));
  // Picked or not, the target (new or as it is) goes to the engine through the
  // parameter-from-GUI path, under the plug-in lock, so the engine's cached target always
  // equals the parameter and the box shows it.
  mValue = param->GetNormalized(static_cast<double>(target));
  SetDirty(true);
}

void IMVMidiCCControl::ShowRowMenu(IGraphics* graphics, int x)
{
  IPopupMenu* picked = graphics->CreateIPopupMenu(mRowMenu, IRECT(x, mRECT.T, x + mRECT.W(), mRECT.B));
  if (!picked)
    return;
  const int index = picked->GetChosenItemIdx();
  const auto* item = dynamic_cast<const ValuePopupMenuItem*>(picked->GetItem(index));
  if (!item)
    return;
  const int row = mParamIdx == kControlA ? kStepControlA : kStepControlB;
  if (index < kNumSetItems)
    mOwner->SetRow(row, item->GetValue());
  else
    mOwner->AddToRow(row, NumberText::TruncToInt(item->GetValue()));
}
