#include "Controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Effects.h"
#include "Layout.h"
#include "Shapes.h"
#include "Style.h"

namespace art {

namespace {

using namespace style;

Shape Triangle(Point a, Point b, Point c)
{
  return Polygon({a, b, c});
}

// One seven-segment digit in a 12 x 16 frame, inside columns 0..6 and rows 1..12. The
// strokes are two pixels wide and sit on whole pixels so the small digits stay crisp.
Canvas DigitFrame(unsigned segments)
{
  constexpr float kL = 1.f, kR = 6.f, kT = 2.f, kM = 7.f, kB = 12.f;
  constexpr float kHalf = 1.f, kGap = 0.45f;
  auto horizontal = [&](float x0, float x1, float y) {
    return Polygon({{x0, y}, {x0 + kHalf, y - kHalf}, {x1 - kHalf, y - kHalf}, {x1, y}, {x1 - kHalf, y + kHalf},
                    {x0 + kHalf, y + kHalf}});
  };
  auto vertical = [&](float x, float y0, float y1) {
    return Polygon({{x, y0}, {x + kHalf, y0 + kHalf}, {x + kHalf, y1 - kHalf}, {x, y1}, {x - kHalf, y1 - kHalf},
                    {x - kHalf, y0 + kHalf}});
  };
  const Shape shapes[7] = {
    horizontal(kL + kGap, kR - kGap, kT),  // a
    vertical(kR, kT + kGap, kM - kGap),    // b
    vertical(kR, kM + kGap, kB - kGap),    // c
    horizontal(kL + kGap, kR - kGap, kB),  // d
    vertical(kL, kM + kGap, kB - kGap),    // e
    vertical(kL, kT + kGap, kM - kGap),    // f
    horizontal(kL + kGap, kR - kGap, kM),  // g
  };
  Canvas f(12, 16);
  Canvas lit(12, 16);
  for (int s = 0; s < 7; ++s)
    if (segments & (1u << s))
      lit.Fill(shapes[s], kSegmentRed);
  Canvas glow = lit;
  glow.Blur(1.2f);
  f.Draw(glow, 0, 0, 0.3f);
  f.Draw(lit, 0, 0);
  // A hot core makes the lit segments read brighter than their glow.
  Canvas core(12, 16);
  for (int s = 0; s < 7; ++s)
    if (segments & (1u << s))
      core.Fill(Grow(shapes[s], -0.5f), Hex(0xff8a6a));
  f.Draw(core, 0, 0, 0.4f);
  // The displays draw the tens digit, then the units digit 8 pixels to its right and cut
  // the frame to 14 rows: nothing may stand beyond column 7 or row 13.
  Canvas cell(12, 16);
  cell.Fill(Rect(0.f, 0.f, 8.f, 14.f), Hex(0xffffff));
  f.MaskBy(cell);
  return f;
}

Canvas KnobFrame(int size, float angle)
{
  const float k = float(size) / 32.f, c = float(size) * 0.5f;
  Canvas f(size, size);
  const float skirt = 12.6f * k, cap = 9.4f * k;
  DropShadow(f, Circle(c, c, skirt), 0.f, 1.2f * k, 1.8f * k, 0.75f);
  f.Fill(Circle(c, c, skirt), Linear(0, c - skirt, Hex(0x5a5e64), 0, c + skirt, Hex(0x141518)));
  // Ridges on the skirt turn with the knob.
  for (int i = 0; i < 30; ++i)
  {
    const float a = angle + 12.f * float(i);
    f.Fill(Capsule(Polar(c, c, a, cap + 1.2f * k), Polar(c, c, a, skirt - 0.6f * k), 0.8f * k), Hex(0x000000), 0.3f);
  }
  f.Fill(Ring(c, c, skirt - 0.4f * k, 0.8f * k), Linear(0, c - skirt, Hex(0xffffff, 0.25f), 0, c, Hex(0xffffff, 0.f)));
  // The cap: brushed top-lit metal with a bright rim.
  DropShadow(f, Circle(c, c, cap), 0.f, 0.8f * k, 1.f * k, 0.6f);
  f.Fill(Circle(c, c, cap), Linear(c - 5.f * k, c - cap, Hex(0x6c7077), c + 4.f * k, c + cap, Hex(0x2a2c30)));
  f.Fill(Ring(c, c, cap - 0.45f * k, 0.9f * k),
         LinearStops(0, c - cap, 0, c + cap, {{0.f, Hex(0xd8dbe0, 0.7f)}, {0.5f, Hex(0x808489, 0.15f)},
                                               {1.f, Hex(0x000000, 0.4f)}}));
  f.Fill(Circle(c - 2.f * k, c - 3.f * k, 4.f * k), Radial(c - 2.f * k, c - 3.f * k, 4.f * k,
                                                          Hex(0xffffff, 0.14f), Hex(0xffffff, 0.f)));
  // Pointer: a white line from near the centre over the skirt.
  const Shape pointer = Capsule(Polar(c, c, angle, 3.2f * k), Polar(c, c, angle, skirt - 1.f * k), 2.1f * k);
  DropShadow(f, pointer, 0.f, 0.6f * k, 0.8f * k, 0.5f);
  f.Fill(pointer, Hex(0xf7f7f3));
  // The shadow fades out inside the frame's circle, so the corners stay clear.
  Canvas mask(size, size);
  mask.Fill(Circle(c, c, c - 0.5f), Hex(0xffffff));
  f.MaskBy(mask);
  return f;
}

Canvas LedFrame(const Colour& core, const Colour& edge, const Colour& halo)
{
  Canvas f(8, 8);
  f.Fill(Circle(4.f, 4.f, 4.f), Radial(4.f, 4.f, 4.f, WithAlpha(halo, 0.9f), WithAlpha(halo, 0.f)));
  f.Fill(Circle(4.f, 4.f, 3.2f), Radial(3.7f, 3.6f, 3.4f, core, edge));
  f.Fill(Circle(3.1f, 2.9f, 1.1f), Hex(0xffffff), 0.75f);
  return f;
}

// A slide switch: a dark slot filling the frame and an orange handle at slot position i.
Canvas SwitchFrame(int w, int h, bool vertical, int positions, int i)
{
  Canvas f(w, h);
  f.Fill(RoundRect(0.f, 0.f, float(w), float(h), 2.f), Hex(0x08090a));
  f.Fill(RoundRect(1.f, 1.f, float(w) - 1.f, float(h) - 1.f, 1.5f),
         Linear(0, 0, Hex(0x0f1012), 0, float(h), Hex(0x1c1d20)));
  const float span = float(vertical ? h : w) - 2.f;
  const float cell = span / float(positions);
  const float handleLen = std::min(cell, 10.f) - 0.5f;
  const float start = 1.f + (span - handleLen) * float(i) / float(std::max(positions - 1, 1));
  float l = 1.f, t = 1.f, r = float(w) - 1.f, b = float(h) - 1.f;
  if (vertical)
  {
    t = start;
    b = start + handleLen;
  }
  else
  {
    l = start;
    r = start + handleLen;
  }
  DropShadow(f, RoundRect(l, t, r, b, 1.5f), 0.f, 1.f, 1.f, 0.8f);
  f.Fill(RoundRect(l, t, r, b, 1.5f), Linear(l, t, Hex(0xffc070), r, b, Hex(0xc05a10)));
  f.Fill(RoundRect(l + 0.8f, t + 0.8f, r - 0.8f, b - 0.8f, 1.f), Linear(0, t, Hex(0xf8a040), 0, b, Hex(0xd86c18)));
  // Grip lines across the handle.
  for (int g = -1; g <= 1; ++g)
  {
    if (vertical)
    {
      const float y = (t + b) * 0.5f + 2.f * float(g);
      f.Fill(Rect(l + 1.5f, y - 0.4f, r - 1.5f, y + 0.4f), Hex(0x6a2a00), 0.55f);
    }
    else
    {
      const float x = (l + r) * 0.5f + 2.f * float(g);
      f.Fill(Rect(x - 0.4f, t + 1.5f, x + 0.4f, b - 1.5f), Hex(0x6a2a00), 0.55f);
    }
  }
  return f;
}

// A small key with transparent surroundings (bank-enable and mute keys).
Canvas SmallKeyFrame(bool on, const Colour& lit, const Colour& litDeep)
{
  Canvas f(26, 18);
  const float l = 2.f, t = 2.f, r = 24.f, b = 16.f;
  DropShadow(f, RoundRect(l, t, r, b, 3.f), 0.f, 1.f, 1.2f, 0.8f);
  if (on)
  {
    Glow(f, RoundRect(l, t, r, b, 3.f), lit, 1.5f, 0.55f);
    KeyCap(f, l, t, r, b, 3.f, Mix(lit, Hex(0xffffff), 0.25f), litDeep, true);
    f.Fill(RoundRect(l + 3.f, t + 3.f, r - 3.f, t + 6.f, 1.5f), Hex(0xffffff), 0.25f);
  }
  else
  {
    KeyCap(f, l, t, r, b, 3.f, kKeyDarkTop, kKeyDarkBottom, false);
    // A dim window shows the colour the key lights in.
    f.Fill(RoundRect(l + 6.f, t + 5.f, r - 6.f, b - 5.f, 1.f), Mix(litDeep, Hex(0x000000), 0.55f));
  }
  // Shadow and glow end before the corners: the panel shows there.
  Canvas mask(26, 18);
  mask.Fill(RoundRect(0.f, 0.f, 26.f, 18.f, 5.f), Hex(0xffffff));
  f.MaskBy(mask);
  return f;
}

Canvas LabelledKeyFrame(const std::string& text, bool on, const Colour& lit, const Colour& litDeep)
{
  Canvas f(50, 22);
  if (on)
  {
    KeyCap(f, 0.f, 0.f, 50.f, 22.f, 3.f, Mix(lit, Hex(0xffffff), 0.2f), litDeep, true);
    InnerGlow(f, 0.f, 0.f, 50.f, 22.f, 3.f, Hex(0xffffff), 0.35f);
  }
  else
    KeyCap(f, 0.f, 0.f, 50.f, 22.f, 3.f, kKeyDarkTop, kKeyDarkBottom, false);
  Font& font = LabelFont();
  font.SetSize(9.f);
  const float dy = on ? 1.f : 0.f;
  font.DrawIn(f, 0.f, 1.f + dy, 50.f, 20.f + dy, text, Solid(on ? Hex(0x1a1208) : Mix(lit, kLabel, 0.55f)),
              Align::kCentre, 0.6f, on ? 0.9f : 0.85f);
  return f;
}

// The colours of a transport key in one state: cap top and bottom, then the icon's colour
// when off or the glow's colour when on (the lit icon is white).
struct KeyColours
{
  uint32_t mTop, mBottom, mAccent;
};

// A 36-pixel-high transport key, off and on; the icon sinks one pixel when pressed.
template <class IconAt>
Canvas TransportKey(int width, KeyColours off, KeyColours on, IconAt iconAt)
{
  const float w = static_cast<float>(width);
  std::vector<Canvas> frames;
  for (int lit = 0; lit < 2; ++lit)
  {
    Canvas f(width, 36);
    const Shape icon = iconAt(lit ? 1.f : 0.f);
    if (lit)
    {
      KeyCap(f, 0.f, 0.f, w, 36.f, 4.f, Hex(on.mTop), Hex(on.mBottom), true);
      InnerGlow(f, 0.f, 0.f, w, 36.f, 4.f, Hex(on.mAccent), 0.4f);
      f.Fill(icon, Hex(0xffffff));
    }
    else
    {
      KeyCap(f, 0.f, 0.f, w, 36.f, 4.f, Hex(off.mTop), Hex(off.mBottom), false);
      f.Fill(icon, Hex(off.mAccent), 0.85f);
    }
    frames.push_back(std::move(f));
  }
  return StackFrames(frames);
}

} // namespace

float KnobAngle(int frame)
{
  return kKnobMinAngle + (kKnobMaxAngle - kKnobMinAngle) * float(frame) / float(kKnobFrames - 1);
}

unsigned SegmentsOf(int digit)
{
  static constexpr unsigned kPatterns[11] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f, 0x40};
  return kPatterns[std::clamp(digit, 0, 10)];
}

Canvas StackFrames(const std::vector<Canvas>& frames)
{
  const int w = frames.front().Width(), h = frames.front().Height();
  Canvas out(w, h * int(frames.size()));
  for (size_t i = 0; i < frames.size(); ++i)
    out.Draw(frames[i], 0, h * int(i));
  return out;
}

Canvas MakeKnob(int size)
{
  std::vector<Canvas> frames;
  for (int i = 0; i < kKnobFrames; ++i)
    frames.push_back(KnobFrame(size, KnobAngle(i)));
  return StackFrames(frames);
}

Canvas MakeDigits()
{
  std::vector<Canvas> frames;
  for (int d = 0; d <= 10; ++d)
    frames.push_back(DigitFrame(SegmentsOf(d)));
  return StackFrames(frames);
}

Canvas MakeLed(bool blue)
{
  if (blue)
    return LedFrame(Hex(0xc8ecff), Hex(0x1f6fe0), Hex(0x2c86ff));
  return LedFrame(Hex(0xffd0b8), Hex(0xe01e10), Hex(0xff2a10));
}

Canvas MakeArrowKey(bool right)
{
  std::vector<Canvas> frames;
  for (int pressed = 0; pressed < 2; ++pressed)
  {
    Canvas f(22, 22);
    KeyCap(f, 0.f, 0.f, 22.f, 22.f, 3.f, pressed ? Hex(0x33363a) : kKeyDarkTop, kKeyDarkBottom, pressed != 0);
    const float dy = pressed ? 1.f : 0.f, s = right ? 1.f : -1.f;
    const Shape arrow = Triangle({11.f - 3.f * s, 6.5f + dy}, {11.f - 3.f * s, 15.5f + dy}, {11.f + 4.f * s, 11.f + dy});
    f.Fill(arrow, pressed ? kOrange : kLabel);
    frames.push_back(std::move(f));
  }
  return StackFrames(frames);
}

Canvas MakePlayKey()
{
  return TransportKey(52, {0x2f5a36, 0x1a321e, 0x74b07c}, {0x7cf08c, 0x22a43c, 0xd8ffd8},
                      [](float dy) { return Triangle({21.f, 11.f + dy}, {21.f, 25.f + dy}, {33.f, 18.f + dy}); });
}

Canvas MakeResetKey()
{
  return TransportKey(52, {0x7a4a1c, 0x4a2a0c, 0xf0a860}, {0xffc070, 0xe06a10, 0xfff0d0}, [](float dy) {
    const float cx = 26.f, cy = 18.f + dy, r = 6.5f;
    // A circular arrow turning back (anticlockwise), open at the upper left.
    const Shape ring = Ring(cx, cy, r, 2.2f);
    const Shape gap = Polygon({{cx, cy}, Polar(cx, cy, -85.f, 14.f), Polar(cx, cy, -20.f, 14.f)});
    const Point tip = Polar(cx, cy, -22.f, r);
    // Anticlockwise tangent at the end of the arc, which points into the gap.
    const float a = -22.f * 3.14159265f / 180.f;
    const Point dir{-std::cos(a), -std::sin(a)};
    const Point side{-dir.y, dir.x};
    const Shape head = Triangle({tip.x + dir.x * 4.f, tip.y + dir.y * 4.f},
                                {tip.x + side.x * 3.6f - dir.x * 0.5f, tip.y + side.y * 3.6f - dir.y * 0.5f},
                                {tip.x - side.x * 3.6f - dir.x * 0.5f, tip.y - side.y * 3.6f - dir.y * 0.5f});
    return Union(Subtract(ring, gap), head);
  });
}

Canvas MakeRecordKey()
{
  return TransportKey(36, {0x672222, 0x3a1212, 0xd86a60}, {0xff6a5a, 0xc41a12, 0xffd8d0},
                      [](float dy) { return Circle(18.f, 18.f + dy, 6.f); });
}

Canvas MakeBankKey()
{
  // The keys stand 30 pixels apart and are 32 wide: their outer columns are soft so that
  // neighbours meet in a thin seam.
  std::vector<Canvas> frames;
  for (int on = 0; on < 2; ++on)
  {
    Canvas f(32, 20);
    if (on)
    {
      KeyCap(f, 1.f, 0.f, 31.f, 20.f, 3.f, Hex(0xf2f3f4), Hex(0xc4c7cb), true);
      f.Fill(RoundRect(4.f, 16.f, 28.f, 18.f, 1.f), kOrange, 0.9f);
    }
    else
      KeyCap(f, 1.f, 0.f, 31.f, 20.f, 3.f, kKeyGreyTop, kKeyGreyBottom, false);
    frames.push_back(std::move(f));
  }
  return StackFrames(frames);
}

Canvas MakeDotKey()
{
  std::vector<Canvas> frames;
  for (int on = 0; on < 2; ++on)
  {
    Canvas f(32, 28);
    const float dy = on ? 1.f : 0.f;
    KeyCap(f, 0.f, 0.f, 32.f, 28.f, 3.f, on ? Hex(0x8c9096) : kKeyGreyTop, kKeyGreyBottom, on != 0);
    const float cx = 16.f, cy = 14.f + dy;
    f.Fill(Circle(cx, cy + 0.6f, 4.4f), Hex(0xffffff), 0.3f);
    f.Fill(Circle(cx, cy, 4.2f), Hex(0x0c0c0d));
    if (on)
    {
      Glow(f, Circle(cx, cy, 3.4f), Hex(0xff3020), 2.f, 0.8f);
      f.Fill(Circle(cx, cy, 3.4f), Radial(cx - 0.6f, cy - 0.8f, 3.6f, Hex(0xffc0a8), Hex(0xe81c10)));
      f.Fill(Circle(cx - 1.1f, cy - 1.3f, 1.f), Hex(0xffffff), 0.7f);
    }
    else
      f.Fill(Circle(cx, cy, 3.4f), Radial(cx - 0.6f, cy - 0.8f, 3.6f, Hex(0x3a3c40), Hex(0x050505)));
    frames.push_back(std::move(f));
  }
  return StackFrames(frames);
}

Canvas MakeEnableKey()
{
  return StackFrames({SmallKeyFrame(false, Hex(0xffd23c), Hex(0xd09a08)),
                      SmallKeyFrame(true, Hex(0xffd23c), Hex(0xd09a08))});
}

Canvas MakeMuteKey()
{
  return StackFrames({SmallKeyFrame(false, Hex(0xff4a34), Hex(0xb4140c)),
                      SmallKeyFrame(true, Hex(0xff4a34), Hex(0xb4140c))});
}

Canvas MakeVerticalSwitch(int positions)
{
  const int h = positions * 10;
  std::vector<Canvas> frames;
  for (int i = 0; i < positions; ++i)
    frames.push_back(SwitchFrame(10, h, true, positions, i));
  return StackFrames(frames);
}

Canvas MakeHorizontalSwitch()
{
  return StackFrames({SwitchFrame(20, 10, false, 2, 0), SwitchFrame(20, 10, false, 2, 1)});
}

Canvas MakeLearnKey(bool unlearn)
{
  const Colour lit = unlearn ? Hex(0xff4a34) : Hex(0xffd23c);
  const Colour deep = unlearn ? Hex(0xb4140c) : Hex(0xd09a08);
  const std::string text = unlearn ? "UNLRN" : "LEARN";
  return StackFrames({LabelledKeyFrame(text, false, lit, deep), LabelledKeyFrame(text, true, lit, deep)});
}

Canvas MakeSyncOverlay()
{
  using namespace layout;
  Canvas f(80, 48);
  const int ox = kSyncOverlay.x, oy = kSyncOverlay.y;
  Font& font = LabelFont();
  font.SetSize(7.f);
  // Captions over the Sync key and the Division box, in the row of the other captions.
  font.DrawIn(f, float(kSyncKey.x - ox), 3.f, float(kSyncKey.x - ox + 32), 13.f, "SYNC", Solid(kLabel),
              Align::kCentre, 0.5f);
  font.DrawIn(f, float(kDivisionBox.l - ox - 6), 3.f, float(kDivisionBox.r - ox + 6), 13.f, "DIVISION",
              Solid(kLabel), Align::kCentre, 0.3f);
  // The Sync key sits on this picture: its shadow comes with it.
  DropShadow(f, RoundRect(float(kSyncKey.x - ox), float(kSyncKey.y - oy), float(kSyncKey.x - ox + 32),
                          float(kSyncKey.y - oy + 28), 3.f), 0.f, 1.5f, 1.5f, 0.7f);
  Recess(f, float(kDivisionBox.l - ox), float(kDivisionBox.t - oy), float(kDivisionBox.r - ox),
         float(kDivisionBox.b - oy), kField);
  return f;
}

} // namespace art
