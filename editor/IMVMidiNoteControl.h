#pragma once
// The pivot-key box: the note of "Pivot Key" by name ("C3", "F#4"), and a click that opens
// the 128 notes in one submenu per octave. Greyed out (while "Note->Transpose" is on) it
// draws dimmed and takes no clicks. GUI thread.

#include "kit/graphics/controls/IControl.h"

class IMVMidiNoteControl : public IControl
{
public:
  static constexpr int kNoteTextSize = 8;
  static constexpr int kNumNotes = 128;

  IMVMidiNoteControl(IPlugBase* plug, const IRECT& rect);

  // GUI thread: any button opens the note menu.
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  // GUI thread.
  bool Draw(IGraphics* graphics) override;
  // GUI thread: the kit's handling, then the note text follows the value.
  void SetValueFromPlug(double value) override;

  void ShowNoteMenu();
  const char* GetNoteText() const { return mNoteText; }

  // The name of note 0..127: letter, "#" for a sharp, octave (note / 12 - 2): 0 is "C-2",
  // 60 "C3", 127 "G8". Another note leaves out as it was.
  static void NoteName(char (&out)[kNoteTextSize], int note);

private:
  IRECT mTextRect;
  IText mGreyText;
  char mNoteText[kNoteTextSize] = {};
};
