#pragma once
// A bitmap knob (65 positions) with its parameter's value text under it. Dragging is the
// kit knob's (four times the height for the whole range, ten times finer with Shift or
// Ctrl); a double-click restores the parameter's default; the wheel moves the value by a
// gearing taken from the parameter's step (wheel by step) or 0.001 of the range, ten times
// more per notch when that gearing is fine, unless Shift or Ctrl is held. The wheel keeps a
// position of its own that adds up over notches: the parameter takes what that position
// gives (a whole-numbered one its nearest value), and the knob shows the value it took.
//
// Threads: the GUI thread, like every control. The value text is read from the parameter
// under the plug-in lock: the audio thread writes parameters too.

#include "kit/graphics/controls/IKnobControl.h"

class Gantrix;

class IMVKnobMultiControlText : public IKnobControl
{
public:
  static constexpr int kDisplayTextCapacity = 32; // characters kept by SetDisplayText, with the terminator
  static constexpr int kTextHeight = 16;          // the text's band under the knob frame
  static constexpr double kFineWheelGearing = 0.001;
  static constexpr double kCoarseWheelFactor = 10.0;
  static constexpr double kCoarseBelow = 0.04; // gearings below it move ten times per notch

  // bitmap: the knob's frames, stacked vertically (copied).
  IMVKnobMultiControlText(Gantrix* plug, int x, int y, int paramIdx, const IBitmap& bitmap, bool wheelByStep);

  // GUI thread.
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int d) override;
  bool Draw(IGraphics* graphics) override;
  // Shows text instead of the parameter's text ("" shows the parameter's again); text
  // longer than the buffer is cut. Marks the control for drawing when the text changes.
  virtual void SetDisplayText(const char* text);

  double GetWheelGearing() const { return mWheelGearing; }
  const char* GetDisplayText() const { return mDisplayText; }

protected:
  // The knob frame of the current value.
  bool DrawKnob(IGraphics* graphics);

  Gantrix* mPlugin;
  IRECT mTextRect;
  IRECT mKnobRect;
  IBitmap mKnobBitmap;
  double mWheelGearing;
  // The wheel's own position (0..1), and the value the knob showed after the last notch:
  // a value set any other way since then starts the wheel afresh from there.
  double mWheelPosition = 0.0;
  double mValueAfterWheel = -1.0;
  char mDisplayText[kDisplayTextCapacity] = "";
};
