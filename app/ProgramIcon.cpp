/*
 * Loads the program's icon sizes from the resources, decodes each PNG and converts its pixels to
 * straight ARGB; a size that is missing or fails to decode is reported and skipped.
 */
#include "ProgramIcon.h"

#include <cstdio>
#include <string>

#include "kit/graphics/drawing/IImage.h"
#include "kit/platform/Resources.h"

namespace {

constexpr const char* kIconResourceType = "ICON";
constexpr int kIconSizes[] = {64, 32, 24, 16};

// The window system takes straight colour; decoded pictures are premultiplied.
uint32_t Unpremultiply(uint32_t argb)
{
  const uint32_t alpha = argb >> 24;
  // A fully transparent pixel carries no colour to recover and becomes 0.
  if (alpha == 0)
    return 0;
  // Opaque pixels are already straight and skip the divisions.
  if (alpha == 255)
    return argb;
  auto channel = [&](int shift) {
    // Rounded division by alpha, clamped to 255. Example: alpha 128, stored channel 64 gives (64 *
    // 255 + 64) / 128 = 128.
    const uint32_t value = (((argb >> shift) & 0xFF) * 255 + alpha / 2) / alpha;
    return (value > 255 ? 255 : value) << shift;
  };
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

// The icon of one size as the build names it (resources/CMakeLists.txt).
std::string ProgramIconName(int size)
{
  return "gantrix_" + std::to_string(size);
}

} // namespace

std::vector<IMainWindowOptions::Icon> LoadProgramIcons()
{
  std::vector<IMainWindowOptions::Icon> icons;
  // Sizes are tried in kIconSizes order, so the vector runs largest first.
  for (int size : kIconSizes)
  {
    const std::string name = ProgramIconName(size);
    const ResourceBytes png = FindResource(kIconResourceType, name.c_str());
    IMainWindowOptions::Icon icon;
    if (!png || !DecodePng(png.mData, png.mSize, &icon.mWidth, &icon.mHeight, &icon.mArgb))
    {
      std::fprintf(stderr, "gantrix: the program's icon \"%s\" is missing or damaged\n", name.c_str());
      continue;
    }
    for (uint32_t& pixel : icon.mArgb)
      pixel = Unpremultiply(pixel);
    icons.push_back(std::move(icon));
  }
  return icons;
}
