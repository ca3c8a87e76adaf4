#pragma once
// The process-wide cache of decoded images, keyed by resource id. Images enter it once and
// stay until the process ends; every editor of the process shares them. Guarded by its
// own mutex (any thread).

#include <cstddef>
#include <cstdint>

class IImage;

namespace ImageCache {

// The image of a resource id: from the cache, else from the compiled-in "PNG" resource of
// that id (read lazily: only the header now). Null when there is no such resource.
IImage* Get(int id);
// Puts PNG bytes (copied) under an id unless the id is already cached; returns the cached
// image. For pictures that are not compiled in (tests, tools).
IImage* AddPng(int id, const uint8_t* png, size_t size);
// Decodes every cached image that is not decoded yet, the largest or the smallest first;
// returns how many have pixels. Two threads that start from both ends share the work.
int DecodeAll(bool largestFirst = true);

} // namespace ImageCache
