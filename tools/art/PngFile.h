// Writes a canvas as an 8-bit RGBA PNG (colour type 6, not interlaced), compressed hard.
#pragma once

#include <string>

#include "Canvas.h"

namespace art {

// How the rows are filtered before compression: each row its best filter (the smallest
// files for the pictures at 100%), or none (for the large renditions: smaller still, and
// decoded three times as fast, which the first frame at a larger scale waits for).
enum class RowFilters
{
  kAdaptive,
  kNone
};

// Returns false and prints the reason when the file cannot be written.
bool WritePng(const std::string& path, const Canvas& canvas, RowFilters filters = RowFilters::kAdaptive);

} // namespace art
