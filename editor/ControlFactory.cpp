/*
 * Turns one layout entry into a new control that is not yet attached, with the entry's kind
 * choosing the control class. Bitmap kinds fetch their picture through GetBitmap, so LoadBitmaps
 * must have run first; before that GetBitmap throws. A kind that the switch does not name gives
 * nullptr.
 */
#include "ControlFactory.h"

#include "editor/Bitmaps.h"
#include "editor/IMV16Control.h"
#include "editor/IMVKnobMultiControlText.h"
#include "editor/IMVMidiCCControl.h"
#include "editor/IMVMidiNoteControl.h"
#include "editor/IMVOptionMenu.h"
#include "editor/IMVPopUpMenuControl.h"
#include "editor/IMVStepControl.h"
#include "editor/IMVSwitchControl.h"
#include "editor/IMVSwitchFramesControl.h"
#include "editor/IMVSwitchMidiLearn.h"
#include "editor/IMVTempoControl.h"
#include "editor/IMVUtilityKick.h"
#include "engine/ProductVersion.h"
#include "kit/graphics/controls/IBitmapControl.h"
#include "kit/graphics/controls/ITextControl.h"

namespace {

constexpr int kVersionTextSize = 12;
constexpr IColor kVersionTextColor(128, 255, 255, 255);

// The version's style: built from the colour (centred), then aligned to the left.
IText VersionTextStyle()
{
  IText style(kVersionTextSize, &kVersionTextColor, "Verdana");
  style.mAlign = IText::kAlignNear;
  return style;
}

} // namespace

IControl* MakeControl(Gantrix* plug, IGraphics* graphics, const ControlEntry& entry, const char* caption)
{
  const int x = entry.mRect.L;
  const int y = entry.mRect.T;
  // This one no-blend setting serves the learn button, the pictures and the LEDs, the only kinds
  // here whose constructors take a blend.
  const IChannelBlend noBlend(IChannelBlend::kBlendNone);
  switch (entry.mKind)
  {
    // Bitmap kinds take only the top-left corner of the entry's rectangle, not its width or
    // height.
    case EControlKind::kKick: return new IMVUtilityKick(plug, x, y, entry.mParam, *GetBitmap(entry.mBitmap));
    // Menu and box kinds take the whole rectangle instead.
    case EControlKind::kOptionMenu: return new IMVOptionMenu(plug, entry.mRect, entry.mParam);
    case EControlKind::kLearnButton:
      return new IMVSwitchMidiLearn(plug, x, y, entry.mParam, *GetBitmap(entry.mBitmap), noBlend);
    case EControlKind::kVersionText:
      return new ITextControl(plug, entry.mRect, VersionTextStyle(), kProductVersionLabel);
    case EControlKind::kSwitch: return new IMVSwitchControl(plug, x, y, entry.mParam, *GetBitmap(entry.mBitmap));
    case EControlKind::kBankButton:
      // This is the same class as kSwitch, with the caller's caption added; the other kinds ignore
      // caption.
      return new IMVSwitchControl(plug, x, y, entry.mParam, *GetBitmap(entry.mBitmap), caption);
    case EControlKind::kKnob:
      return new IMVKnobMultiControlText(plug, x, y, entry.mParam, *GetBitmap(entry.mBitmap), entry.mWheelByStep);
    case EControlKind::kFrameSwitch:
      return new IMVSwitchFramesControl(plug, x, y, entry.mParam, *GetBitmap(entry.mBitmap), false);
    case EControlKind::kPopUpMenu: return new IMVPopUpMenuControl(plug, entry.mRect, entry.mParam);
    case EControlKind::kTargetBox: return new IMVMidiCCControl(plug, entry.mRect, entry.mParam);
    case EControlKind::kTempoKnob:
      // The tempo knob and the step control are the only kinds that also receive the graphics
      // object.
      return new IMVTempoControl(plug, graphics, x, y, entry.mParam, *GetBitmap(entry.mBitmap));
    // The pivot key box takes no parameter index, so entry.mParam is unused for this kind.
    case EControlKind::kPivotKeyBox: return new IMVMidiNoteControl(plug, entry.mRect);
    case EControlKind::kChannelBox: return new IMV16Control(plug, entry.mRect, entry.mParam);
    case EControlKind::kPicture:
    // A picture and an LED both become a plain bitmap control with the entry's bitmap.
    case EControlKind::kLed: return new IBitmapControl(plug, x, y, *GetBitmap(entry.mBitmap), noBlend);
    case EControlKind::kStepSwitch: return new IMVStepControl(plug, graphics, entry.mRect, entry.mParam);
  }
  // This is reached only for a kind value outside the listed cases, such as one cast from a plain
  // integer.
  return nullptr;
}
