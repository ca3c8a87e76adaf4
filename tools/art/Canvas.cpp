/*
 * Holds premultiplied float RGBA pixels and draws into them: shapes and paints given in layout
 * units are rasterised with anti-aliased coverage, and layers are composited, masked, blurred,
 * cropped and finally exported as 8-bit straight-alpha bytes. Each canvas takes its pixel scale
 * from the global drawing scale when it is built, so a ScopedDrawingScale must be in place before
 * the canvases it should affect are constructed. Crop re-enters the scale of its source so that
 * its result matches it.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

Colour Hex(uint32_t rgb, float alpha)
{
  // Each byte becomes a channel in 0..1; 0xff8000 gives r 1, g about 0.502, b 0.
  return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}

Colour Mix(const Colour& a, const Colour& b, float t)
{
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour WithAlpha(Colour c, float alpha)
{
  c.a = alpha;
  return c;
}

namespace {

int gDrawingScale = 1;

} // namespace

int DrawingScale()
{
  return gDrawingScale;
}

// Scales below 1 become 1; the previous value comes back on destruction, so nested scopes unwind
// in reverse order.
ScopedDrawingScale::ScopedDrawingScale(int k) : mPrevious(gDrawingScale)
{
  gDrawingScale = std::max(k, 1);
}

ScopedDrawingScale::~ScopedDrawingScale()
{
  gDrawingScale = mPrevious;
}

Canvas::Canvas(int width, int height)
  : mWidth(width), mHeight(height), mScale(gDrawingScale), mData(size_t(width) * height * 4 * mScale * mScale, 0.f)
{
}

void Canvas::BlendPixel(int x, int y, const Colour& c, float coverage)
{
  if (x < 0 || y < 0 || x >= PixelWidth() || y >= PixelHeight())
    return;
  const float a = std::clamp(c.a * coverage, 0.f, 1.f);
  if (a <= 0.f)
    return;
  float* p = Pixel(x, y);
  const float keep = 1.f - a;
  // Source-over in premultiplied form: the colour is weighted by a and what lay below keeps 1 - a.
  p[0] = c.r * a + p[0] * keep;
  p[1] = c.g * a + p[1] * keep;
  p[2] = c.b * a + p[2] * keep;
  p[3] = a + p[3] * keep;
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity)
{
  // Shapes and paints speak layout units; the edge is anti-aliased over one pixel.
  const float k = float(mScale);
  const int l = std::max(shape.bounds.l * mScale, 0), t = std::max(shape.bounds.t * mScale, 0);
  const int r = std::min(shape.bounds.r * mScale, PixelWidth()), b = std::min(shape.bounds.b * mScale, PixelHeight());
  for (int y = t; y < b; ++y)
  {
    for (int x = l; x < r; ++x)
    {
      // Samples at the pixel centre in layout units; distance times k is in pixels, so coverage is
      // 0.5 where it is zero, 1 once it falls to -0.5/k and 0 from +0.5/k.
      const float px = (x + 0.5f) / k, py = (y + 0.5f) / k;
      const float coverage = std::clamp(0.5f - shape.distance(px, py) * k, 0.f, 1.f);
      if (coverage > 0.f)
        BlendPixel(x, y, paint(px, py), coverage * opacity);
    }
  }
}

void Canvas::Fill(const Shape& shape, const Colour& colour, float opacity)
{
  Fill(shape, Solid(colour), opacity);
}

void Canvas::Draw(const Canvas& layer, int dx, int dy, float opacity)
{
  // Offsets come in layout units.
  dx *= mScale;
  dy *= mScale;
  for (int y = 0; y < layer.PixelHeight(); ++y)
  {
    const int ty = y + dy;
    if (ty < 0 || ty >= PixelHeight())
      continue;
    for (int x = 0; x < layer.PixelWidth(); ++x)
    {
      const int tx = x + dx;
      if (tx < 0 || tx >= PixelWidth())
        continue;
      const float* s = layer.Pixel(x, y);
      const float a = s[3] * opacity;
      if (a <= 0.f)
        continue;
      float* p = Pixel(tx, ty);
      const float keep = 1.f - a;
      for (int c = 0; c < 3; ++c)
        p[c] = s[c] * opacity + p[c] * keep;
      p[3] = a + p[3] * keep;
    }
  }
}

void Canvas::MaskBy(const Canvas& mask)
{
  for (int y = 0; y < PixelHeight(); ++y)
    for (int x = 0; x < PixelWidth(); ++x)
    {
      // The mask's alpha scales all four channels; outside the mask everything is cleared.
      const float m = (x < mask.PixelWidth() && y < mask.PixelHeight()) ? mask.Pixel(x, y)[3] : 0.f;
      float* p = Pixel(x, y);
      for (int c = 0; c < 4; ++c)
        p[c] *= m;
    }
}

namespace {

// One box-blur pass along a line of n samples spaced by stride.
void BoxPass(float* line, int n, int stride, int radius, std::vector<float>& scratch)
{
  scratch.assign(size_t(n), 0.f);
  // Samples beyond either end count as zero while the divisor stays 2r+1, so edges fade toward
  // transparent: n 5, r 1 gives line0 plus line1, over 3, at i 0.
  const float scale = 1.f / float(2 * radius + 1);
  float sum = 0.f;
  for (int i = -radius; i <= radius; ++i)
    if (i >= 0 && i < n)
      sum += line[size_t(i) * stride];
  for (int i = 0; i < n; ++i)
  {
    // The output goes to scratch because writing in place would feed blurred values back into the
    // running sum.
    scratch[size_t(i)] = sum * scale;
    const int add = i + radius + 1, drop = i - radius;
    if (add < n)
      sum += line[size_t(add) * stride];
    if (drop >= 0)
      sum -= line[size_t(drop) * stride];
  }
  for (int i = 0; i < n; ++i)
    line[size_t(i) * stride] = scratch[size_t(i)];
}

} // namespace

void Canvas::Blur(float radius)
{
  // Three box passes of this width approximate a Gaussian of the given radius.
  const int box = std::max(1, int(std::lround(radius * float(mScale) * 0.58f)));
  const int w = PixelWidth(), h = PixelHeight();
  std::vector<float> scratch;
  for (int pass = 0; pass < 3; ++pass)
  {
    for (int c = 0; c < 4; ++c)
    {
      for (int y = 0; y < h; ++y)
        BoxPass(&mData[size_t(y) * w * 4 + c], w, 4, box, scratch);
      for (int x = 0; x < w; ++x)
        BoxPass(&mData[size_t(x) * 4 + c], h, w * 4, box, scratch);
    }
  }
}

void Canvas::MakeOpaque()
{
  for (size_t i = 3; i < mData.size(); i += 4)
    mData[i] = 1.f;
}

Canvas Canvas::Crop(int x0, int y0, int w, int h) const
{
  // The result gets this canvas's scale, not the current global one; parts outside the source stay
  // transparent.
  const ScopedDrawingScale scale(mScale);
  Canvas out(w, h);
  x0 *= mScale;
  y0 *= mScale;
  for (int y = 0; y < out.PixelHeight(); ++y)
    for (int x = 0; x < out.PixelWidth(); ++x)
    {
      const int sx = x + x0, sy = y + y0;
      if (sx < 0 || sy < 0 || sx >= PixelWidth() || sy >= PixelHeight())
        continue;
      std::copy_n(Pixel(sx, sy), 4, out.Pixel(x, y));
    }
  return out;
}

std::vector<uint8_t> Canvas::ToRgba8() const
{
  std::vector<uint8_t> out(size_t(PixelWidth()) * PixelHeight() * 4);
  auto to8 = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  for (size_t i = 0; i < out.size(); i += 4)
  {
    const uint8_t a = to8(mData[i + 3]);
    out[i + 3] = a;
    // Fully transparent pixels come out black; the rest are divided by alpha to undo the
    // premultiplication.
    if (a == 0)
    {
      out[i] = out[i + 1] = out[i + 2] = 0;
      continue;
    }
    const float inv = 1.f / mData[i + 3];
    for (int c = 0; c < 3; ++c)
      out[i + c] = to8(mData[i + c] * inv);
  }
  return out;
}

Paint Solid(const Colour& c)
{
  return [c](float, float) { return c; };
}

Paint Linear(float x0, float y0, const Colour& a, float x1, float y1, const Colour& b)
{
  return LinearStops(x0, y0, x1, y1, {{0.f, a}, {1.f, b}});
}

Paint LinearStops(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Colour>> stops)
{
  const float dx = x1 - x0, dy = y1 - y0;
  // The floor keeps coincident end points from dividing by zero; t is then 0 and the first stop is
  // used.
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  return [=](float x, float y) {
    // Projects the point onto the axis: halfway along stops 0 and 1, t is 0.5 and Mix blends the
    // two colours equally.
    const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.f, 1.f);
    if (t <= stops.front().first)
      return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i)
      if (t <= stops[i].first)
      {
        const float span = std::max(stops[i].first - stops[i - 1].first, 1e-6f);
        return Mix(stops[i - 1].second, stops[i].second, (t - stops[i - 1].first) / span);
      }
    return stops.back().second;
  };
}

Paint Radial(float cx, float cy, float r, const Colour& a, const Colour& b)
{
  return [=](float x, float y) {
    const float t = std::clamp(std::hypot(x - cx, y - cy) / r, 0.f, 1.f);
    return Mix(a, b, t);
  };
}

} // namespace art
