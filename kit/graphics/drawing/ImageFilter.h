#pragma once
// Filters a picture made for one editor scale to another: how a rendition for a scale that
// has no picture of its own is made from a larger one. Any thread.

#include <cstdint>

#include "PixelBuffer.h"

// Filters premultiplied ARGB pixels (width x height) to a scale of toPercent / fromPercent,
// each of the frames on its own: every frame becomes ceil(frame size x scale) pixels, each
// pixel the average of the source area it covers (an edge pixel, of the part it covers), so
// that no frame bleeds into the next and opaque pictures stay opaque to their edges.
PixelVector FilterFrames(const uint32_t* pixels, int width, int height, int frames, bool framesAreHorizontal,
                                   int fromPercent, int toPercent, int* outWidth, int* outHeight);
// The size FilterFrames gives.
void FilteredSize(int width, int height, int frames, bool framesAreHorizontal, int fromPercent, int toPercent,
                  int* outWidth, int* outHeight);
