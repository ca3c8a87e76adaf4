#pragma once
// The editor's whole picture as tests compare it: a fingerprint of its pixels, and a PNG
// of it left in the test's folder when a comparison fails.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/graphics/drawing/FrameBuffer.h"
#include "kit/graphics/drawing/IImage.h"
#include "support/TestEnvironment.h"

// FNV-1a over the pixels, row after row.
inline uint64_t PictureFingerprint(const FrameBuffer& buffer)
{
  uint64_t hash = 1469598103934665603ull;
  for (size_t i = 0; i < static_cast<size_t>(buffer.Width()) * buffer.Height(); ++i)
  {
    hash ^= buffer.Data()[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

// Writes the picture as <test folder>/pictures/<name>; returns the path.
inline std::string KeepPicture(const FrameBuffer& buffer, const std::string& name)
{
  std::vector<uint8_t> png;
  const std::vector<uint32_t> pixels(buffer.Data(),
                                     buffer.Data() + static_cast<size_t>(buffer.Width()) * buffer.Height());
  EncodePng(pixels.data(), buffer.Width(), buffer.Height(), &png);
  const std::string path = TestEnvironment::MakeFolder("pictures") + "/" + name;
  if (FILE* file = std::fopen(path.c_str(), "wb"))
  {
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
  }
  return path;
}
