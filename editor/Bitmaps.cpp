/*
 * Loads the editor's pictures into gBitmaps once per process, indexed by resource id from
 * kBitmapList, and hands out entries by id; an id outside the table throws std::out_of_range.
 */
#include "Bitmaps.h"

#include <stdexcept>
#include <string>

#include "kit/graphics/IGraphics.h"

std::vector<IBitmap> gBitmaps;

const BitmapInfo& GetBitmapInfo(int id)
{
  if (id < 0 || id >= kNumBitmaps)
    throw std::out_of_range("GetBitmapInfo: no bitmap id " + std::to_string(id));
  return kBitmapList[id];
}

void LoadBitmaps(IGraphics* graphics)
{
  if (!gBitmaps.empty())
    return;
  gBitmaps.reserve(kNumBitmaps);
  // Slot 0 stays an empty bitmap so that each later index equals its id.
  gBitmaps.emplace_back();
  for (int id = 1; id < kNumBitmaps; ++id)
  {
    const std::string path = std::string("resources/img/") + kBitmapList[id].mName + ".png";
    gBitmaps.push_back(graphics->LoadIBitmap(id, path.c_str(), kBitmapList[id].mFrames, false));
  }
}

IBitmap* GetBitmap(int id)
{
  return &gBitmaps.at(static_cast<size_t>(id));
}
