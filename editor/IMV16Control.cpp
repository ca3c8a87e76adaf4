#include "IMV16Control.h"

#include <algorithm>
#include <cstdio>

#include "editor/ControlValue.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/IPopupMenu.h"

namespace {

constexpr IColor kTextColor(192, 255, 255, 255);
constexpr int kDisplayTextSize = 64;
constexpr int kItemTextSize = 32;

} // namespace

IMV16Control::IMV16Control(IPlugBase* plug, const IRECT& rect, int paramIdx)
  : IControl(plug, rect, paramIdx, IChannelBlend(IChannelBlend::kBlendNone, 1.0f)),
    mTextRect(rect.L, rect.T + 1, rect.R, rect.B)
{
  mText = IText(14, &kTextColor, "Arial", IText::kStyleNormal, IText::kAlignCenter, 0, IText::kQualityClearType);
  mDblAsSingleClick = true;
  mValue = NormalizedParamValue(plug, paramIdx);
}

bool IMV16Control::Draw(IGraphics* graphics)
{
  graphics->FillIRect(COLOR_TRANSPARENT, mTextRect);
  const IParam* param = GetParam();
  if (!param)
    return true;
  char text[kDisplayTextSize];
  param->GetDisplayForHost(PlainValueOf(*param, mValue), false, text);
  return !*text || graphics->DrawIText(mText, text, mTextRect);
}

void IMV16Control::OnMouseDown(int /*x*/, int /*y*/, const IMouseMod& /*mod*/)
{
  const IParam* param = GetParam();
  IGraphics* graphics = GetGUI();
  if (!param || !graphics)
    return;
  const int count = std::clamp(NumberText::TruncToInt(param->GetMax()), 0, kMaxChoices);
  const double normalized = NormalizedParamValue(mPlug, mParamIdx);
  const int current = NumberText::TruncToInt(PlainValueOf(*param, normalized) - param->GetMin());
  const bool grouped = count > kGroupSize;

  IPopupMenu menu;
  IPopupMenu* target = &menu;
  char text[kItemTextSize];
  for (int i = 0; i < count; ++i)
  {
    if (grouped && i % kGroupSize == 0)
    {
      const bool holdsCurrent = current >= 0 && current / kGroupSize * kGroupSize == i;
      std::snprintf(text, sizeof text, "%i - %i%s", i + 1, i + kGroupSize, holdsCurrent ? " *" : "");
      target = new IPopupMenu;
      menu.AddItem(text, target);
    }
    std::snprintf(text, sizeof text, "%i", i + 1);
    target->AddItem(text, -1, i == current ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
  }

  IPopupMenu* picked = graphics->CreateIPopupMenu(menu, mRECT);
  const int group = menu.IndexOfSubmenu(picked);
  if (!picked || (picked != &menu && group < 0))
  {
    // Nothing picked: the box takes the parameter's value as it is now (read afresh, as
    // another thread may have changed it while the menu was open).
    SetValueFromUserInput(NormalizedParamValue(mPlug, mParamIdx));
    return;
  }
  const int value = picked->GetChosenItemIdx() + 1 + (group > 0 ? group * kGroupSize : 0);
  // Always through the plug-in's parameter-from-GUI path, so the engine takes the pick
  // under its lock even when the box already showed that value.
  mValue = param->GetNormalized(static_cast<double>(value));
  SetDirty(true);
}
