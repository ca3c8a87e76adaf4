// A picture of the whole editor as a user would see it: the background with controls in
// assorted states put on it where the editor places them, and sample texts in the boxes.
#pragma once

#include "Canvas.h"

namespace art {

struct Images;

Canvas MakePreview(const Images& images, bool pluginBuild);

} // namespace art
