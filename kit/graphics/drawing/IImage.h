#pragma once
// A decoded picture in the kit's pixel format: 32-bit ARGB words (0xAARRGGBB), colour
// premultiplied by alpha. Images live in the process-wide ImageCache and are never freed
// before the process ends, so IBitmap records may point at them freely.
//
// The size is known as soon as the image exists (only the PNG header is read); the
// pixels are decoded on the first Pixels() call, on whichever thread asks first.
//
// Each image is drawn for one editor scale (in percent; 100 for the editor's own pictures).
// A rendition for a scale that has no picture of its own is filtered from another image of
// the same picture, frame by frame, when its pixels are first asked for.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "PixelBuffer.h"

class IImage
{
public:
  // A PNG held in bytes that outlive the image (compiled-in resources), or a copy of them.
  IImage(int id, const uint8_t* png, size_t size, bool copyBytes);
  // A picture made in memory (already premultiplied).
  IImage(int id, int width, int height, std::vector<uint32_t> pixels);
  // A PNG rendition of a picture made for the scale (percent).
  IImage(int id, int percent, const uint8_t* png, size_t size, bool copyBytes);
  // The rendition for the scale (percent) filtered from source, a rendition of the same
  // picture for another scale, with the given frames (stacked vertically, or side by side
  // when horizontal). Each frame is filtered on its own, to a whole number of pixels, so
  // that no frame bleeds into the next.
  IImage(int id, int percent, IImage* source, int frames, bool framesAreHorizontal);
  IImage(const IImage&) = delete;
  IImage& operator=(const IImage&) = delete;

  int Id() const { return mId; }
  // The editor scale this image is drawn for, in percent.
  int ScalePercent() const { return mPercent; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  // False when the header could not be read: the image then has no pixels.
  bool Valid() const { return mWidth > 0 && mHeight > 0; }

  // The decoded pixels, row after row (null when decoding failed). Any thread.
  const uint32_t* Pixels();
  // True when every pixel is fully opaque (after Pixels()).
  bool IsOpaque() { Pixels(); return mOpaque; }
  // Decodes now if not done yet; true when pixels are available. Any thread.
  bool Decode() { return Pixels() != nullptr; }

private:
  void DecodeOnce();

  int mId;
  int mPercent = 100;
  int mWidth = 0;
  int mHeight = 0;
  // A filtered rendition: its source and frame layout.
  IImage* mSource = nullptr;
  int mFrames = 1;
  bool mFramesAreHorizontal = false;
  std::vector<uint8_t> mOwnedBytes;
  const uint8_t* mPng = nullptr;
  size_t mPngSize = 0;
  std::once_flag mDecoded;
  PixelVector mPixels;
  bool mOpaque = false;
};

// Reads width and height from PNG bytes; false when they are not a readable PNG.
bool ReadPngSize(const uint8_t* png, size_t size, int* width, int* height);
// Decodes PNG bytes into premultiplied ARGB words; false on any error (message on stderr).
bool DecodePng(const uint8_t* png, size_t size, int* width, int* height, std::vector<uint32_t>* pixels);
// The same into pixels of a picture whose size is known (width x height words); false on any
// error, or when the PNG has another size.
bool DecodePngInto(const uint8_t* png, size_t size, int width, int height, uint32_t* pixels);
// Encodes straight (not premultiplied) ARGB words as an 8-bit RGBA PNG; for tools and tests.
bool EncodePng(const uint32_t* straightArgb, int width, int height, std::vector<uint8_t>* png);
