// The editor's 21 pictures by resource id, drawn as editor/BitmapList.h lists them.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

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

Images MakeImages();

} // namespace art
