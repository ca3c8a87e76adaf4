#pragma once
// The step switch of the grid: shows its column number 01..16, or a dash while the step
// is skipped. A click with any button toggles the step's "Skip" parameter.
//
// A double-click counts as a second click (it toggles back), so it never restores a value
// the control took from another program.
//
// Threads: the GUI thread, like every control.

#include "IMVDigitsControl.h"

class IParam;

class IMVStepControl : public IMVDigitsControl
{
public:
  // paramIdx: the step's "Skip" parameter. The grid sets the column number afterwards.
  IMVStepControl(Gantrix* plug, IGraphics* graphics, const IRECT& rect, int paramIdx);

  // GUI thread.
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  bool Draw(IGraphics* graphics) override;

private:
  IParam* mSkipParam;
  IRECT mSkipMarkRect;
};
