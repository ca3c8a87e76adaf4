#pragma once
// Makes one editor control from its layout entry (LayoutTables.h). The constructing thread,
// while the layout runs.

#include "editor/LayoutTables.h"

class Gantrix;
class IControl;
class IGraphics;

// The control of entry, not yet attached. caption: the bank button's text (other kinds
// ignore it).
IControl* MakeControl(Gantrix* plug, IGraphics* graphics, const ControlEntry& entry,
                      const char* caption = nullptr);
