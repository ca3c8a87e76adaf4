/*
 * Decodes PNG bytes with libpng's simplified API into premultiplied 0xAARRGGBB words, and encodes
 * straight ARGB words back to PNG. An IImage reads only the PNG header when it is built, so its
 * size is known at once. On the first Pixels call, DecodeOnce runs under a std::once_flag and
 * either decodes the PNG or filters a source image, then records whether every pixel is opaque. An
 * image whose decode or filter fails keeps no pixels, and Pixels then returns null.
 */
#include "IImage.h"

#include "ImageFilter.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace {

// Each channel becomes c * a / 255 rounded. Example: 0x80FF0000 becomes 0x80800000.
inline uint32_t Premultiply(uint32_t argb)
{
  const uint32_t a = argb >> 24;
  if (a == 255)
    return argb;
  if (a == 0)
    return 0;
  auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) | scale(argb & 0xFF);
}

} // namespace

bool ReadPngSize(const uint8_t* png, size_t size, int* width, int* height)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png || !png_image_begin_read_from_memory(&image, png, size))
    return false;
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  png_image_free(&image);
  return *width > 0 && *height > 0;
}

bool DecodePngInto(const uint8_t* png, size_t size, int width, int height, uint32_t* pixels)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png || !png_image_begin_read_from_memory(&image, png, size))
  {
    std::fprintf(stderr, "DecodePng: %s\n", png ? image.message : "no data");
    return false;
  }
  // The size must match, because pixels holds exactly width x height words.
  if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height)
  {
    std::fprintf(stderr, "DecodePng: the picture is %u x %u, not %d x %d\n", image.width, image.height, width, height);
    png_image_free(&image);
    return false;
  }
  // Bytes B, G, R, A in memory are the word 0xAARRGGBB on this (little-endian) machine.
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words assume little endian");
  // The format is set after the header is read, so libpng converts whatever the PNG holds to 8-bit
  // BGRA.
  image.format = PNG_FORMAT_BGRA;
  // A row stride of 0 lets libpng derive it from the width, so rows are packed without padding.
  if (!png_image_finish_read(&image, nullptr, pixels, 0, nullptr))
  {
    std::fprintf(stderr, "DecodePng: %s\n", image.message);
    png_image_free(&image);
    return false;
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // libpng returns straight alpha, and each word is premultiplied in place.
  for (size_t i = 0; i < count; ++i)
    pixels[i] = Premultiply(pixels[i]);
  return true;
}

bool DecodePng(const uint8_t* png, size_t size, int* width, int* height, std::vector<uint32_t>* pixels)
{
  int w = 0;
  int h = 0;
  if (!ReadPngSize(png, size, &w, &h))
  {
    std::fprintf(stderr, "DecodePng: not a readable PNG\n");
    return false;
  }
  // On failure pixels is emptied and width and height are left untouched.
  pixels->assign(static_cast<size_t>(w) * h, 0);
  if (!DecodePngInto(png, size, w, h, pixels->data()))
  {
    pixels->clear();
    return false;
  }
  *width = w;
  *height = h;
  return true;
}

bool EncodePng(const uint32_t* straightArgb, int width, int height, std::vector<uint8_t>* png)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  // The first pass only measures the output. The second writes it, then trims the buffer to the
  // bytes written.
  if (!png_image_write_get_memory_size(image, size, 0, straightArgb, 0, nullptr))
    return false;
  png->resize(size);
  if (!png_image_write_to_memory(&image, png->data(), &size, 0, straightArgb, 0, nullptr))
    return false;
  png->resize(size);
  return true;
}

IImage::IImage(int id, const uint8_t* png, size_t size, bool copyBytes) : mId(id)
{
  // Without copyBytes the caller's bytes must outlive the image.
  if (copyBytes && png)
  {
    mOwnedBytes.assign(png, png + size);
    png = mOwnedBytes.data();
  }
  mPng = png;
  mPngSize = size;
  // An unreadable header leaves width and height at 0, so Valid is false and Pixels never decodes.
  if (!ReadPngSize(mPng, mPngSize, &mWidth, &mHeight))
  {
    std::fprintf(stderr, "IImage: resource %d is not a readable PNG\n", id);
    mWidth = mHeight = 0;
  }
}

IImage::IImage(int id, int percent, const uint8_t* png, size_t size, bool copyBytes)
  : IImage(id, png, size, copyBytes)
{
  // This is set in the body because a delegating constructor can initialise nothing else.
  mPercent = percent;
}

IImage::IImage(int id, int percent, IImage* source, int frames, bool framesAreHorizontal)
  : mId(id), mPercent(percent), mSource(source), mFrames(frames < 1 ? 1 : frames),
    mFramesAreHorizontal(framesAreHorizontal)
{
  // The size comes from the source's header size, without decoding either image. An invalid source
  // leaves this image invalid too.
  if (mSource && mSource->Valid())
    FilteredSize(mSource->Width(), mSource->Height(), mFrames, mFramesAreHorizontal, mSource->ScalePercent(),
                 mPercent, &mWidth, &mHeight);
}

IImage::IImage(int id, int width, int height, std::vector<uint32_t> pixels)
  : mId(id), mWidth(width), mHeight(height), mPixels(pixels.begin(), pixels.end())
{
  // Spending the once flag here means Pixels never decodes this image and only returns the given
  // pixels.
  std::call_once(mDecoded, [this] {
    mOpaque = true;
    for (uint32_t p : mPixels)
      mOpaque = mOpaque && (p >> 24) == 255;
  });
}

void IImage::DecodeOnce()
{
  int width = 0;
  int height = 0;
  if (mSource)
  {
    const uint32_t* source = mSource->Pixels();
    if (source)
      mPixels = FilterFrames(source, mSource->Width(), mSource->Height(), mFrames, mFramesAreHorizontal,
                             mSource->ScalePercent(), mPercent, &width, &height);
    // A filtered result whose size differs from the one computed at construction is dropped, so
    // Width and Height always match any pixels returned.
    if (!source || width != mWidth || height != mHeight)
      mPixels.clear();
  }
  else
  {
    mPixels.resize(static_cast<size_t>(mWidth) * mHeight);
    if (!DecodePngInto(mPng, mPngSize, mWidth, mHeight, mPixels.data()))
      mPixels.clear();
  }
  // After a failure mOpaque stays false.
  if (mPixels.empty())
    return;
  mOpaque = true;
  for (uint32_t p : mPixels)
    if ((p >> 24) != 255)
    {
      mOpaque = false;
      break;
    }
}

const uint32_t* IImage::Pixels()
{
  // call_once makes a second thread wait for the first decode instead of decoding again.
  std::call_once(mDecoded, [this] { if (Valid()) DecodeOnce(); });
  return mPixels.empty() ? nullptr : mPixels.data();
}
