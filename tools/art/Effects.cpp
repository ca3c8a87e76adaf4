/*
 * Builds the shared effects out of canvas fills, blurs and layer draws. DropShadow is a black Glow
 * of the shape moved by (dx, dy). Glow paints the shape into a layer around its bounds, blurs that
 * layer and draws it back at the given opacity. KeyCap and Recess stack several fills, where each
 * later fill covers the middle of the one before it. InnerGlow blurs an inset shape on a full-size
 * layer and clips it to the key body.
 */
#include "Effects.h"

#include <algorithm>

#include "Shapes.h"

namespace art {

void DropShadow(Canvas& c, const Shape& s, float dx, float dy, float blur, float alpha)
{
  Glow(c, Offset(s, dx, dy), Hex(0x000000), blur, alpha);
}

void Glow(Canvas& c, const Shape& s, const Colour& colour, float blur, float alpha)
{
  // Work on the shape's neighbourhood only, so shadows on a large picture stay cheap.
  const int m = int(blur * 3.f) + 2;
  const Box b = s.bounds;
  const int l = std::max(b.l - m, 0), t = std::max(b.t - m, 0);
  const int r = std::min(b.r + m, c.Width()), bt = std::min(b.b + m, c.Height());
  // The clipped area is empty when the shape lies wholly off the canvas, and nothing is drawn
  // then.
  if (r <= l || bt <= t)
    return;
  Canvas layer(r - l, bt - t);
  // The shape is moved by (-l, -t) so that the layer's origin sits at (l, t), where Draw puts it
  // back.
  layer.Fill(Offset(s, float(-l), float(-t)), colour);
  layer.Blur(blur);
  c.Draw(layer, l, t, alpha);
}

void KeyCap(Canvas& c, float l, float t, float r, float b, float radius, Colour top, Colour bottom, bool pressed)
{
  c.Fill(RoundRect(l, t, r, b, radius), Hex(0x0c0d0e));
  // The body sits one unit inside the rim. Its radius never drops below 0.5, so a radius of 1 or
  // less still gives a valid shape.
  const Shape body = RoundRect(l + 1.f, t + 1.f, r - 1.f, b - 1.f, std::max(radius - 1.f, 0.5f));
  if (pressed)
    c.Fill(body, LinearStops(0, t, 0, b, {{0.f, Mix(top, bottom, 0.6f)}, {0.35f, top}, {1.f, bottom}}));
  else
    c.Fill(body, Linear(0, t, top, 0, b, bottom));
  // Taking the body away from a copy of itself moved down leaves only a band along its top, 0.6
  // thick when pressed and 1.2 when not.
  const Shape lip = Subtract(body, Offset(body, 0.f, pressed ? 0.6f : 1.2f));
  c.Fill(lip, Hex(0xffffff), pressed ? 0.08f : 0.3f);
  // Moving the copy up by 1 instead leaves a one-unit band along the bottom, which darkens the
  // foot.
  const Shape foot = Subtract(body, Offset(body, 0.f, -1.f));
  c.Fill(foot, Hex(0x000000), 0.25f);
}

void InnerGlow(Canvas& c, float l, float t, float r, float b, float radius, const Colour& colour, float alpha)
{
  Canvas layer(c.Width(), c.Height());
  layer.Fill(RoundRect(l + 4.f, t + 4.f, r - 4.f, b - 4.f, radius), colour);
  layer.Blur(3.f);
  Canvas mask(c.Width(), c.Height());
  // The mask keeps the glow inside the body, within the one-unit dark rim that KeyCap draws.
  mask.Fill(RoundRect(l + 1.f, t + 1.f, r - 1.f, b - 1.f, radius), Hex(0xffffff));
  layer.MaskBy(mask);
  c.Draw(layer, 0, 0, alpha);
}

void Recess(Canvas& c, float l, float t, float r, float b, const Colour& field, float radius)
{
  // Shadow falls on the upper edge, light catches the lower one.
  c.Fill(RoundRect(l - 2.f, t - 2.f, r + 2.f, b + 2.f, radius + 1.f),
         Linear(0, t - 2.f, Hex(0x000000, 0.55f), 0, b + 2.f, Hex(0xffffff, 0.16f)));
  // Each fill covers all but the outer unit of the one before it. That leaves a gradient bevel
  // ring, then a dark ring, then the field.
  c.Fill(RoundRect(l - 1.f, t - 1.f, r + 1.f, b + 1.f, radius), Hex(0x040405));
  c.Fill(Rect(l, t, r, b), field);
  // A faint inner shade under the top edge gives the field depth without lifting its dark.
  c.Fill(Rect(l, t, r, t + 1.f), Hex(0x000000), 0.6f);
}

} // namespace art
