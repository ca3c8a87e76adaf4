#pragma once
// The process-wide cache of decoded images, keyed by resource id and editor scale. Images
// enter it once and stay until the process ends; every editor of the process shares them.
// Guarded by its own mutex (any thread).
//
// Renditions. A picture is compiled in as the "PNG" resource of its id (100%) and, for
// larger editor scales, as renditions drawn for them (RenditionResourceType). The
// rendition for a scale is the one made for it, else the smallest made for a larger scale
// filtered down, frame by frame; only a picture with nothing larger is made larger.

#include <cstddef>
#include <cstdint>
#include <string>

class IImage;

namespace ImageCache {

// The scales (percent) whose renditions are compiled in beside the pictures.
inline constexpr int kCompiledRenditions[] = {200, 300};
// The resource type of the renditions for a scale: "PNG" at 100%, "PNG@200" ...
std::string RenditionResourceType(int percent);

// The image of a resource id at 100%: from the cache, else from the compiled-in "PNG"
// resource of that id (read lazily: only the header now). Null when there is no such resource.
IImage* Get(int id);
// Puts PNG bytes (copied) under an id, as the picture made for a scale (percent), unless
// that id and scale are cached already; returns the cached image. For pictures that are
// not compiled in (tests, tools).
IImage* AddPng(int id, const uint8_t* png, size_t size, int percent = 100);
// The frames of a picture (as the editor cuts it), which its filtered renditions keep
// apart. The first call for an id counts.
void SetFrames(int id, int frames, bool framesAreHorizontal);
// The image of an id for an editor scale (percent); the 100% image at 100%. Null when the
// id has no picture at all.
IImage* Rendition(int id, int percent);
// Makes the renditions for a scale of every picture in the cache (none decoded yet).
void AddRenditions(int percent);
// Decodes every cached image of a scale that is not decoded yet, the largest or the
// smallest first; returns how many have pixels. Two threads that start from both ends share
// the work.
int DecodeAll(int percent, bool largestFirst = true);

} // namespace ImageCache
