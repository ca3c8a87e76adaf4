#include "Icon.h"

#include <algorithm>
#include <cmath>

#include "Effects.h"
#include "Shapes.h"
#include "Style.h"

namespace art {

namespace {

using namespace style;

constexpr int kGrid = 4;
// The lit key of each step (row 0 at the top): a short phrase.
constexpr int kLitRow[kGrid] = {3, 1, 2, 0};
constexpr int kPlayingStep = 1;

const Colour kKeyOff = Hex(0x4a4e55);
const Colour kKeyOffPlaying = Hex(0x6a6f77);
const Colour kKeyLitPlaying = Hex(0xffc27a);

} // namespace

Canvas MakeProgramIcon(int size)
{
  const float s = float(size);
  Canvas c(size, size);

  // The panel: a rounded square with a dark rim and a top-lit face.
  const float inset = size >= 32 ? 1.f : 0.f;
  const float radius = std::max(2.f, s * 0.19f);
  c.Fill(RoundRect(inset, inset, s - inset, s - inset, radius), Hex(0x0c0d0e));
  const Shape face = RoundRect(inset + 1.f, inset + 1.f, s - inset - 1.f, s - inset - 1.f, radius - 1.f);
  c.Fill(face, Linear(0, 0, kPlateTop, 0, s, kPanelBottom));
  if (size >= 32)
    c.Fill(Subtract(face, Offset(face, 0.f, 1.f)), kPlateEdgeLight, 0.8f);

  // The keys, on whole pixels so the small sizes stay crisp.
  const int key = std::max(2, int(std::lround(s * 0.125f)));
  const int gap = std::max(1, int(std::lround(s * 0.0625f)));
  const int span = kGrid * key + (kGrid - 1) * gap;
  const int start = (size - span) / 2;
  const float keyRadius = key >= 4 ? float(key) * 0.25f : 0.5f;
  for (int step = 0; step < kGrid; ++step)
  {
    const bool playing = step == kPlayingStep;
    for (int row = 0; row < kGrid; ++row)
    {
      const float l = float(start + step * (key + gap)), t = float(start + row * (key + gap));
      const Shape cap = RoundRect(l, t, l + float(key), t + float(key), keyRadius);
      const bool lit = kLitRow[step] == row;
      if (!lit)
      {
        c.Fill(cap, playing ? kKeyOffPlaying : kKeyOff);
        continue;
      }
      const Colour colour = playing ? kKeyLitPlaying : kOrange;
      if (size >= 32)
        Glow(c, cap, colour, float(key) * 0.35f, 0.6f);
      c.Fill(cap, colour);
    }
  }
  return c;
}

} // namespace art
