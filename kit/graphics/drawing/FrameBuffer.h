#pragma once
// A 32-bit ARGB pixel buffer (0xAARRGGBB words, the X server's TrueColor layout on this
// machine) with a clip rectangle, and the blends the kit draws with. Every operation
// blends by the source's alpha scaled by a weight 0..1, so a fully transparent source
// changes nothing. One thread at a time (the GUI thread of its owner).

#include <cstdint>
#include <vector>

#include "PixelBuffer.h"
#include "kit/graphics/IGraphicsStructs.h"

class IImage;

class FrameBuffer
{
public:
  void Resize(int width, int height, uint32_t fill = 0xFF000000u);
  void Release();
  bool Allocated() const { return !mPixels.empty(); }

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  uint32_t* Row(int y) { return mPixels.data() + static_cast<size_t>(y) * mWidth; }
  const uint32_t* Row(int y) const { return mPixels.data() + static_cast<size_t>(y) * mWidth; }
  const uint32_t* Data() const { return mPixels.data(); }
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }

  // Drawing is limited to the clip (itself limited to the buffer).
  void SetClip(const IRECT& clip);
  const IRECT& Clip() const { return mClip; }
  IRECT Bounds() const { return IRECT(0, 0, mWidth, mHeight); }

  // The image's area (srcX, srcY, w, h) at (dstX, dstY).
  void DrawImage(IImage& image, int srcX, int srcY, int w, int h, int dstX, int dstY, float weight);
  void FillRect(const IRECT& rect, const IColor& color, float weight);
  // An 8-bit coverage mask (pitch bytes a row) in one colour.
  void DrawMask(const uint8_t* mask, int pitch, int w, int h, int dstX, int dstY, const IColor& color, float weight);
  // A plain copy of another buffer's area to the same place (no blend).
  void CopyFrom(const FrameBuffer& other, const IRECT& rect);

private:
  int mWidth = 0;
  int mHeight = 0;
  IRECT mClip;
  PixelVector mPixels;
};

// x / 255 rounded, for x in 0..255*255.
constexpr uint32_t Div255(uint32_t x)
{
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Weight 0..1 as 0..256 for integer blends.
inline uint32_t WeightTo256(float weight)
{
  if (weight <= 0.0f)
    return 0;
  if (weight >= 1.0f)
    return 256;
  return static_cast<uint32_t>(weight * 256.0f + 0.5f);
}
