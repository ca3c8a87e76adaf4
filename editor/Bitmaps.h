#pragma once
// The editor's 21 pictures (PNG resources with ids 1..21) in a table that lives for the
// whole process, indexed by resource id. Entry 0 is an empty bitmap so that the index
// equals the id. The images belong to the kit's process-wide image cache.
//
// Threads: LoadBitmaps runs while a plug-in object is constructed (constructions are
// serialised by the plug-in factories); afterwards the table is only read.

#include <vector>

#include "editor/BitmapList.h"
#include "kit/graphics/IGraphicsStructs.h"

class IGraphics;

// Name, frame count and size of each id 0..21; another id throws std::out_of_range.
const BitmapInfo& GetBitmapInfo(int id);

// The table; empty until the first LoadBitmaps.
extern std::vector<IBitmap> gBitmaps;

// Fills gBitmaps through the graphics object's LoadIBitmap unless it is filled already.
void LoadBitmaps(IGraphics* graphics);
// The entry of an id 0..21 (valid for the life of the process once LoadBitmaps ran);
// another id throws std::out_of_range.
IBitmap* GetBitmap(int id);
