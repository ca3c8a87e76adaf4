// A floating-point RGBA picture with premultiplied alpha, and the few operations the art
// generator paints with: anti-aliased shape fills, layer compositing and blurring.
//
// Everything is drawn in layout units (the editor's 100% pixels). A canvas made while the
// drawing scale is k holds k x k pixels per unit: the same drawing code paints the pictures
// at 100% (k = 1) and their renditions for larger editor scales (k = 2, 3), sharp at each,
// with edges anti-aliased over one pixel of the picture itself.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

// A colour with straight (not premultiplied) alpha, components 0..1, sRGB.
struct Colour
{
  float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
};

// Colour from 0xRRGGBB and an alpha 0..1.
Colour Hex(uint32_t rgb, float alpha = 1.f);
Colour Mix(const Colour& a, const Colour& b, float t);
Colour WithAlpha(Colour c, float alpha);

// Pixel rectangle, right and bottom exclusive.
struct Box
{
  int l = 0, t = 0, r = 0, b = 0;
};

// A shape is a signed distance in pixels (negative inside) plus the box it can touch.
struct Shape
{
  std::function<float(float, float)> distance;
  Box bounds;
};

// A paint gives the straight colour at a point.
using Paint = std::function<Colour(float, float)>;

// Pixels per layout unit of the canvases made and the font sizes set from now on; 1 unless
// a ScopedDrawingScale is alive.
int DrawingScale();

// Draws at k pixels per layout unit while it lives.
class ScopedDrawingScale
{
public:
  explicit ScopedDrawingScale(int k);
  ~ScopedDrawingScale();
  ScopedDrawingScale(const ScopedDrawingScale&) = delete;
  ScopedDrawingScale& operator=(const ScopedDrawingScale&) = delete;

private:
  int mPrevious;
};

class Canvas
{
public:
  // width x height layout units, at the drawing scale.
  Canvas(int width, int height);

  // Size in layout units.
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  // Pixels per layout unit, and the size in pixels.
  int Scale() const { return mScale; }
  int PixelWidth() const { return mWidth * mScale; }
  int PixelHeight() const { return mHeight * mScale; }

  // Premultiplied pixel (pixel coordinates), for reading and for the compositing helpers.
  const float* Pixel(int x, int y) const { return &mData[(size_t(y) * PixelWidth() + x) * 4]; }
  float* Pixel(int x, int y) { return &mData[(size_t(y) * PixelWidth() + x) * 4]; }

  // Source-over of a straight colour at a pixel (pixel coordinates) with an extra coverage 0..1.
  void BlendPixel(int x, int y, const Colour& c, float coverage);

  // Fills a shape, anti-aliased over one pixel, with the paint; opacity scales the result.
  void Fill(const Shape& shape, const Paint& paint, float opacity = 1.f);
  void Fill(const Shape& shape, const Colour& colour, float opacity = 1.f);

  // Draws another canvas (of the same scale) over this one at (dx, dy).
  void Draw(const Canvas& layer, int dx, int dy, float opacity = 1.f);

  // Keeps this canvas only where the mask is (multiplies by the mask's alpha).
  void MaskBy(const Canvas& mask);

  // Gaussian-like blur of every channel (three box passes); radius in layout units.
  void Blur(float radius);

  // Every pixel fully opaque.
  void MakeOpaque();

  // A copy of the area (x, y, w, h); pixels outside stay transparent.
  Canvas Crop(int x, int y, int w, int h) const;

  // 8-bit straight RGBA rows, transparent pixels written as zero.
  std::vector<uint8_t> ToRgba8() const;

private:
  int mWidth;
  int mHeight;
  int mScale;
  std::vector<float> mData;
};

// Paints.
Paint Solid(const Colour& c);
// Linear gradient from (x0, y0) with colour a to (x1, y1) with colour b, clamped.
Paint Linear(float x0, float y0, const Colour& a, float x1, float y1, const Colour& b);
// Gradient through any number of stops (position 0..1, colour) along a line.
Paint LinearStops(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Colour>> stops);
// Radial gradient around (cx, cy): colour a at the centre, b at radius r and beyond.
Paint Radial(float cx, float cy, float r, const Colour& a, const Colour& b);

} // namespace art
