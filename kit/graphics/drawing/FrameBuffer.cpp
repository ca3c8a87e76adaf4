/*
 * Stores FrameBuffer's pixels and draws into them. Every drawing call first cuts its destination
 * to mClip, then blends premultiplied ARGB words row by row with the source-over rule in Over.
 * Weights become a 0..256 factor through WeightTo256: images are scaled by it pixel by pixel,
 * while fills and masks fold it into their alpha. Resize and Release reset the clip, so a clip set
 * earlier does not survive them.
 */
#include "FrameBuffer.h"

#include <cstring>

#include "IImage.h"

namespace {

// dst := src + dst * (255 - srcAlpha) / 255, with src premultiplied.
inline uint32_t Over(uint32_t src, uint32_t dst)
{
  const uint32_t a = src >> 24;
  if (a == 255)
    return src;
  if (a == 0)
    return dst;
  const uint32_t inv = 255 - a;
  // Red and blue are scaled together in one word, each in its own 16-bit lane, with 0x80 added to
  // each lane for rounding.
  const uint32_t rb = ((dst & 0x00FF00FFu) * inv + 0x00800080u);
  const uint32_t g = ((dst & 0x0000FF00u) * inv + 0x00008000u);
  // Adding each lane's high byte before the shift divides by 255 rather than 256. Example: red 200
  // at a 128 gives 25528, plus 99 is 25627, and >> 8 gives 100.
  const uint32_t rbScaled = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  const uint32_t gScaled = ((g + ((g >> 8) & 0x0000FF00u)) >> 8) & 0x0000FF00u;
  const uint32_t da = Div255((dst >> 24) * inv);
  // Because src is premultiplied, each of its channels is at most a, so adding a scaled dst
  // channel of at most 255 - a cannot carry into the next byte.
  return ((a + da) << 24) + (src & 0x00FFFFFFu) + rbScaled + gScaled;
}

// A premultiplied pixel scaled by w256 / 256.
inline uint32_t Scale(uint32_t p, uint32_t w256)
{
  const uint32_t rb = (((p & 0x00FF00FFu) * w256) >> 8) & 0x00FF00FFu;
  // Alpha and green are shifted down into lanes, and masking the product with 0xFF00FF00 puts each
  // back in place divided by 256. With w256 of 128 every channel halves.
  const uint32_t ag = (((p >> 8) & 0x00FF00FFu) * w256) & 0xFF00FF00u;
  return ag | rb;
}

} // namespace

void FrameBuffer::Resize(int width, int height, uint32_t fill)
{
  mWidth = width > 0 ? width : 0;
  mHeight = height > 0 ? height : 0;
  // A negative size becomes zero, which gives an empty buffer and an empty clip.
  mPixels.assign(static_cast<size_t>(mWidth) * mHeight, fill);
  mClip = Bounds();
}

void FrameBuffer::Release()
{
  // Swapping with an empty vector gives its memory back, which clear() would keep.
  PixelVector().swap(mPixels);
  mWidth = mHeight = 0;
  mClip = IRECT();
}

void FrameBuffer::SetClip(const IRECT& clip)
{
  mClip = clip.Intersect(Bounds());
}

void FrameBuffer::DrawImage(IImage& image, int srcX, int srcY, int w, int h, int dstX, int dstY, float weight)
{
  const uint32_t w256 = WeightTo256(weight);
  const uint32_t* pixels = image.Pixels();
  if (!pixels || w256 == 0)
    return;
  // Keep the source area inside the image, then cut the destination to the clip.
  if (srcX < 0) { w += srcX; dstX -= srcX; srcX = 0; }
  if (srcY < 0) { h += srcY; dstY -= srcY; srcY = 0; }
  // A negative source origin moves the destination by the same amount. Example: srcX -3, w 10,
  // dstX 5 become srcX 0, w 7, dstX 8.
  w = std::min(w, image.Width() - srcX);
  h = std::min(h, image.Height() - srcY);
  const IRECT dst = IRECT(dstX, dstY, dstX + w, dstY + h).Intersect(mClip);
  if (dst.Empty())
    return;
  const int sx = srcX + (dst.L - dstX);
  const int sy = srcY + (dst.T - dstY);
  const int width = dst.W();
  // The plain copy matches Over here, which returns src unchanged for every opaque pixel.
  const bool copy = w256 == 256 && image.IsOpaque();
  for (int y = 0; y < dst.H(); ++y)
  {
    const uint32_t* src = pixels + static_cast<size_t>(sy + y) * image.Width() + sx;
    uint32_t* out = Row(dst.T + y) + dst.L;
    if (copy)
    {
      std::memcpy(out, src, static_cast<size_t>(width) * sizeof(uint32_t));
    }
    else if (w256 == 256)
    {
      for (int x = 0; x < width; ++x)
        out[x] = Over(src[x], out[x]);
    }
    else
    {
      for (int x = 0; x < width; ++x)
        out[x] = Over(Scale(src[x], w256), out[x]);
    }
  }
}

void FrameBuffer::FillRect(const IRECT& rect, const IColor& color, float weight)
{
  // The weight is capped at 255 to keep the product in Div255's range. Example: alpha 200 at
  // weight 0.5 gives 200 * 128 / 255, which is 100.
  const uint32_t a = Div255(static_cast<uint32_t>(std::clamp(color.A, 0, 255)) * std::min(WeightTo256(weight), 255u));
  const IRECT dst = rect.Intersect(mClip);
  if (a == 0 || dst.Empty())
    return;
  auto channel = [a](int c) { return Div255(static_cast<uint32_t>(std::clamp(c, 0, 255)) * a); };
  const uint32_t src = (a << 24) | (channel(color.R) << 16) | (channel(color.G) << 8) | channel(color.B);
  for (int y = dst.T; y < dst.B; ++y)
  {
    uint32_t* out = Row(y);
    for (int x = dst.L; x < dst.R; ++x)
      out[x] = Over(src, out[x]);
  }
}

void FrameBuffer::DrawMask(const uint8_t* mask, int pitch, int w, int h, int dstX, int dstY, const IColor& color,
                           float weight)
{
  const uint32_t colorAlpha = Div255(static_cast<uint32_t>(std::clamp(color.A, 0, 255)) * std::min(WeightTo256(weight), 255u));
  const IRECT dst = IRECT(dstX, dstY, dstX + w, dstY + h).Intersect(mClip);
  if (colorAlpha == 0 || dst.Empty())
    return;
  const uint32_t r = static_cast<uint32_t>(std::clamp(color.R, 0, 255));
  const uint32_t g = static_cast<uint32_t>(std::clamp(color.G, 0, 255));
  const uint32_t b = static_cast<uint32_t>(std::clamp(color.B, 0, 255));
  for (int y = dst.T; y < dst.B; ++y)
  {
    const uint8_t* m = mask + static_cast<size_t>(y - dstY) * pitch + (dst.L - dstX);
    uint32_t* out = Row(y);
    for (int x = dst.L; x < dst.R; ++x, ++m)
    {
      if (*m == 0)
        continue;
      const uint32_t a = Div255(*m * colorAlpha);
      const uint32_t src = (a << 24) | (Div255(r * a) << 16) | (Div255(g * a) << 8) | Div255(b * a);
      out[x] = Over(src, out[x]);
    }
  }
}

void FrameBuffer::CopyFrom(const FrameBuffer& other, const IRECT& rect)
{
  // Only the part inside both buffers is copied, and the clip is ignored.
  const IRECT area = rect.Intersect(Bounds()).Intersect(other.Bounds());
  for (int y = area.T; y < area.B; ++y)
    std::memcpy(Row(y) + area.L, other.Row(y) + area.L, static_cast<size_t>(area.W()) * sizeof(uint32_t));
}
