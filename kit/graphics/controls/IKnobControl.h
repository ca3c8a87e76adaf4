#pragma once
// A knob turned by dragging: each move of dY pixels changes the value by
// dY / (T - B) / gearing (dX / (R - L) / gearing when horizontal), ten times finer while
// Shift or Ctrl is held, and pushes it. It draws nothing itself. GUI thread.

#include "IControl.h"

enum EDirection { kVertical, kHorizontal };

class IKnobControl : public IControl
{
public:
  static constexpr double kDefaultGearing = 4.0;
  static constexpr double kFineFactor = 10.0;

  IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, EDirection direction = kVertical,
               double gearing = kDefaultGearing);

  void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod) override;
  bool Draw(IGraphics* /*graphics*/) override { return true; }

  void SetGearing(double gearing) { mGearing = gearing; }

protected:
  EDirection mDirection;
  double mGearing;
};
