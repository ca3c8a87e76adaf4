/*
 * Shows the pivot key as a note name and lets a click pick one of the notes from octave submenus
 * of twelve. SetValueFromPlug rebuilds the text on every value change, Draw only paints that text,
 * and ShowNoteMenu sends a pick to the plug-in.
 */
#include "IMVMidiNoteControl.h"

#include <cstdio>

#include "editor/ControlValue.h"
#include "engine/ParamIds.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/IPopupMenu.h"

namespace {

constexpr IColor kTextColor(192, 255, 255, 255);
// Alpha of the text drawn while the box is grayed.
constexpr int kGreyAlpha = 64;
constexpr int kNotesPerOctave = 12;
constexpr int kLastOctaveStart = 120; // C8: the last group ends at G8
constexpr int kLabelSize = 16;
// Twelve entries of two characters: the letter, then '#' or a blank.
constexpr const char kNoteLetters[] = "C C#D D#E F F#G G#A A#B ";

} // namespace

IMVMidiNoteControl::IMVMidiNoteControl(IPlugBase* plug, const IRECT& rect)
  : IControl(plug, rect, kPivotKey, IChannelBlend(IChannelBlend::kBlendNone, 1.0f)),
    mTextRect(rect.L, rect.T + 1, rect.R, rect.B)
{
  mText = IText(14, &kTextColor, "Arial", IText::kStyleNormal, IText::kAlignCenter, 0, IText::kQualityClearType);
  mGreyText = mText;
  // The grey text keeps the normal text's font and colour, with only its alpha lowered.
  mGreyText.mColor.A = kGreyAlpha;
  mDblAsSingleClick = true;
  // Going through the override builds the note text at construction, so the first draw has it.
  SetValueFromPlug(NormalizedParamValue(plug, kPivotKey));
}

// Note 0 is C-2; note 61 gives octave 61/12-2 = 3 and entry 1, "C#", so "C#3". A note outside the
// range leaves out as it was.
void IMVMidiNoteControl::NoteName(char (&out)[kNoteTextSize], int note)
{
  if (note < 0 || note >= kNumNotes)
    return;
  const int octave = note / kNotesPerOctave - 2;
  const char letter = kNoteLetters[2 * (note % kNotesPerOctave)];
  const char sharp = kNoteLetters[2 * (note % kNotesPerOctave) + 1];
  if (sharp == ' ')
    std::snprintf(out, sizeof out, "%c%i", letter, octave);
  else
    std::snprintf(out, sizeof out, "%c%c%i", letter, sharp, octave);
}

void IMVMidiNoteControl::SetValueFromPlug(double value)
{
  IControl::SetValueFromPlug(value);
  // Every value from the plug-in rebuilds the text, so Draw never has to read the parameter.
  if (const IParam* param = GetParam())
    NoteName(mNoteText, IntValueOf(*param, mValue));
}

bool IMVMidiNoteControl::Draw(IGraphics* graphics)
{
  graphics->FillIRect(COLOR_TRANSPARENT, mTextRect);
  // Empty text draws nothing and still reports success.
  return !*mNoteText || graphics->DrawIText(IsGrayed() ? mGreyText : mText, mNoteText, mTextRect);
}

void IMVMidiNoteControl::OnMouseDown(int /*x*/, int /*y*/, const IMouseMod& /*mod*/)
{
  ShowNoteMenu();
}

void IMVMidiNoteControl::ShowNoteMenu()
{
  const IParam* param = GetParam();
  IGraphics* graphics = GetGUI();
  if (!param || !graphics)
    return;
  const int current = IntValueOf(*param, NormalizedParamValue(mPlug, mParamIdx));

  IPopupMenu menu;
  IPopupMenu* octaveMenu = nullptr;
  char text[kLabelSize];
  for (int note = 0; note < kNumNotes; ++note)
  {
    // Every twelfth note opens a new octave submenu, so octaveMenu is set from note 0 on; for
    // example, note 120 opens "C8 - G8".
    if (note % kNotesPerOctave == 0)
    {
      const int octave = note / kNotesPerOctave - 2;
      if (note == kLastOctaveStart)
        std::snprintf(text, sizeof text, "C%i - G%i", octave, octave);
      else
        std::snprintf(text, sizeof text, "C%i - B%i", octave, octave);
      octaveMenu = new IPopupMenu;
      menu.AddItem(text, octaveMenu);
    }
    char name[kNoteTextSize] = {};
    NoteName(name, note);
    octaveMenu->AddItem(name, -1, note == current ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
  }

  IPopupMenu* picked = graphics->CreateIPopupMenu(menu, mRECT);
  const int octave = menu.IndexOfSubmenu(picked);
  // Closing the menu or picking a group label changes nothing.
  if (!picked || octave < 0)
    return;
  // Item 1 of submenu 5 gives note 5*12+1 = 61.
  const int note = octave * kNotesPerOctave + picked->GetChosenItemIdx();
  SetValueFromPlug(param->GetNormalized(static_cast<double>(note)));
  // True passes the new value to the plug-in, and SetValueFromPlug has already updated the text.
  SetDirty(true);
}
