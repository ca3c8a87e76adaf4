#pragma once
// A pop-up menu item that also carries a number: an action code or an amount for the row
// menus, a bank number for the bank buttons' copy menu. GUI thread.

#include "kit/graphics/IPopupMenu.h"

class ValuePopupMenuItem : public IPopupMenuItem
{
public:
  ValuePopupMenuItem(const char* text, double value, int flags = kNoFlags)
    : IPopupMenuItem(text, flags), mItemValue(value)
  {
  }

  double GetValue() const { return mItemValue; }

private:
  double mItemValue;
};
