// The editor's 21 pictures by resource id, drawn as editor/BitmapList.h lists them.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

// The pixels per unit of the renditions drawn beside the pictures: the editor draws a scale
// from the rendition made for it or filters a larger one down.
inline constexpr int kRenditionScales[] = {2, 3};

struct Image
{
  int id;
  std::string name;
  int frames;
  Canvas canvas;
};

struct Images
{
  std::vector<Image> list;
  const Image& Get(const std::string& name) const;
};

// At the drawing scale then current.
Images MakeImages();

} // namespace art
