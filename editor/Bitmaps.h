#pragma once
// The editor's 21 pictures (PNG resources with ids 1..21) in a table that lives for the
// whole process, indexed by resource id. Entry 0 is an empty bitmap so that the index
// equals the id. The images belong to the kit's process-wide image cache.
//
// Threads: LoadBitmaps runs while a plug-in object is constructed (constructions are
// serialised by the plug-in factories); afterwards the table is only read.

#include <vector>

#include "kit/graphics/IGraphicsStructs.h"

class IGraphics;

enum EBitmapId
{
  kBitmapNone = 0,
  kBitmapBack,
  kBitmapSync2Host,
  kBitmapPrev,
  kBitmapNext,
  kBitmapDigits,
  kBitmapLed,
  kBitmapLedBlue,
  kBitmapButtonPlay,
  kBitmapButtonReset,
  kBitmapButtonRecord,
  kBitmapButton,
  kBitmapButtonBig,
  kBitmapButtonChain,
  kBitmapButtonMute,
  kBitmapSwitch2Orange,
  kBitmapSwitch2Horiz,
  kBitmapSwitch3Orange,
  kBitmapKnob,
  kBitmapKnobBig,
  kBitmapLearn,
  kBitmapUnlearn,
  kNumBitmaps // 22 entries with the empty one
};

struct BitmapInfo
{
  const char* mName;   // file name without folder and extension
  int mFrames;
};

// Name and frame count of each id 0..21.
const BitmapInfo& GetBitmapInfo(int id);

// The table; empty until the first LoadBitmaps.
extern std::vector<IBitmap> gBitmaps;

// Fills gBitmaps through the graphics object's LoadIBitmap unless it is filled already.
void LoadBitmaps(IGraphics* graphics);
// The entry of an id 0..21 (valid for the life of the process once LoadBitmaps ran);
// another id throws std::out_of_range.
IBitmap* GetBitmap(int id);
