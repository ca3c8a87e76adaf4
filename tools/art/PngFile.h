// Writes a canvas as an 8-bit RGBA PNG (colour type 6, not interlaced), compressed hard.
#pragma once

#include <string>

#include "Canvas.h"

namespace art {

// Returns false and prints the reason when the file cannot be written.
bool WritePng(const std::string& path, const Canvas& canvas);

} // namespace art
