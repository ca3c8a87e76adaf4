#include "Bitmaps.h"

#include <stdexcept>
#include <string>

#include "kit/graphics/IGraphics.h"

namespace {

constexpr BitmapInfo kBitmapInfo[kNumBitmaps] = {
  {"", 1},
  {"back", 1},
  {"sync2host", 1},
  {"prev", 2},
  {"next", 2},
  {"digits", 11},
  {"led", 1},
  {"led_blue", 1},
  {"button_play", 2},
  {"button_reset", 2},
  {"button_record", 2},
  {"button", 2},
  {"button_big", 2},
  {"button_chain", 2},
  {"button_mute", 2},
  {"switch2orange", 2},
  {"switch2horiz", 2},
  {"switch3orange", 3},
  {"knob", 65},
  {"knob_big", 65},
  {"learn", 2},
  {"unlearn", 2},
};

} // namespace

std::vector<IBitmap> gBitmaps;

const BitmapInfo& GetBitmapInfo(int id)
{
  if (id < 0 || id >= kNumBitmaps)
    throw std::out_of_range("GetBitmapInfo: no bitmap id " + std::to_string(id));
  return kBitmapInfo[id];
}

void LoadBitmaps(IGraphics* graphics)
{
  if (!gBitmaps.empty())
    return;
  gBitmaps.reserve(kNumBitmaps);
  gBitmaps.emplace_back();
  for (int id = 1; id < kNumBitmaps; ++id)
  {
    const std::string path = std::string("resources/img/") + kBitmapInfo[id].mName + ".png";
    gBitmaps.push_back(graphics->LoadIBitmap(id, path.c_str(), kBitmapInfo[id].mFrames, false));
  }
}

IBitmap* GetBitmap(int id)
{
  return &gBitmaps.at(static_cast<size_t>(id));
}
