#pragma once
// Dialog units, in which the program's dialogs are laid out, as pixels. One rule for every
// dialog, so that they keep their proportions: one unit is 1.5 pixels across and 1.625
// pixels down, each position and each size rounded down on its own. Units are never
// negative.

#include "kit/graphics/IGraphicsStructs.h"

constexpr int DialogUnitsAcross(int units)
{
  return units * 3 / 2;
}

constexpr int DialogUnitsDown(int units)
{
  return units * 13 / 8;
}

// The pixel rectangle of a control at (x, y) of size w x h, all in dialog units.
constexpr IRECT DialogUnitRect(int x, int y, int w, int h)
{
  const int left = DialogUnitsAcross(x);
  const int top = DialogUnitsDown(y);
  return IRECT(left, top, left + DialogUnitsAcross(w), top + DialogUnitsDown(h));
}
