#include "ImageCache.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "IImage.h"
#include "kit/platform/Resources.h"

namespace {

struct FrameLayout
{
  int mFrames = 1;
  bool mHorizontal = false;
};

struct Cache
{
  std::mutex mMutex;
  // By id and scale (percent).
  std::map<std::pair<int, int>, std::unique_ptr<IImage>> mImages;
  // Images made for their scale (decoded from a picture), not filtered from another.
  std::set<std::pair<int, int>> mMade;
  std::map<int, FrameLayout> mFrames;
};

Cache& TheCache()
{
  static Cache cache;
  return cache;
}

// With the lock held: the cached image of an id and scale, else the compiled-in picture
// made for it; null when neither is there.
IImage* MadeLocked(Cache& cache, int id, int percent)
{
  const auto key = std::make_pair(id, percent);
  auto found = cache.mImages.find(key);
  if (found != cache.mImages.end())
    return cache.mMade.count(key) ? found->second.get() : nullptr;
  const ResourceBytes bytes = FindResource(ImageCache::RenditionResourceType(percent).c_str(), id);
  if (!bytes)
    return nullptr;
  auto image = std::make_unique<IImage>(id, percent, bytes.mData, bytes.mSize, false);
  IImage* result = image.get();
  cache.mImages.emplace(key, std::move(image));
  cache.mMade.insert(key);
  return result;
}

// With the lock held: the scales at which a picture of the id is made.
std::vector<int> MadeScalesLocked(Cache& cache, int id)
{
  std::set<int> scales;
  for (const auto& key : cache.mMade)
    if (key.first == id)
      scales.insert(key.second);
  if (MadeLocked(cache, id, 100))
    scales.insert(100);
  for (const int percent : ImageCache::kCompiledRenditions)
    if (MadeLocked(cache, id, percent))
      scales.insert(percent);
  return {scales.begin(), scales.end()};
}

IImage* RenditionLocked(Cache& cache, int id, int percent)
{
  const auto key = std::make_pair(id, percent);
  auto found = cache.mImages.find(key);
  if (found != cache.mImages.end())
    return found->second.get();
  if (IImage* made = MadeLocked(cache, id, percent))
    return made;
  const std::vector<int> scales = MadeScalesLocked(cache, id);
  if (scales.empty())
    return nullptr;
  // The smallest made for a larger scale, else (a picture with nothing larger) the largest.
  const auto larger = std::upper_bound(scales.begin(), scales.end(), percent);
  const int from = larger != scales.end() ? *larger : scales.back();
  IImage* source = cache.mImages.at(std::make_pair(id, from)).get();
  const FrameLayout layout = cache.mFrames.count(id) ? cache.mFrames.at(id) : FrameLayout();
  auto image = std::make_unique<IImage>(id, percent, source, layout.mFrames, layout.mHorizontal);
  IImage* result = image.get();
  cache.mImages.emplace(key, std::move(image));
  return result;
}

} // namespace

namespace ImageCache {

std::string RenditionResourceType(int percent)
{
  return percent == 100 ? std::string("PNG") : "PNG@" + std::to_string(percent);
}

IImage* Get(int id)
{
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mMutex);
  return MadeLocked(cache, id, 100);
}

IImage* AddPng(int id, const uint8_t* png, size_t size, int percent)
{
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mMutex);
  const auto key = std::make_pair(id, percent);
  auto found = cache.mImages.find(key);
  if (found != cache.mImages.end())
    return found->second.get();
  auto image = std::make_unique<IImage>(id, percent, png, size, true);
  IImage* result = image.get();
  cache.mImages.emplace(key, std::move(image));
  cache.mMade.insert(key);
  return result;
}

void SetFrames(int id, int frames, bool framesAreHorizontal)
{
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mMutex);
  cache.mFrames.emplace(id, FrameLayout{frames < 1 ? 1 : frames, framesAreHorizontal});
}

IImage* Rendition(int id, int percent)
{
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mMutex);
  return RenditionLocked(cache, id, percent);
}

void AddRenditions(int percent)
{
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mMutex);
  std::set<int> ids;
  for (const auto& entry : cache.mImages)
    ids.insert(entry.first.first);
  for (const int id : ids)
    RenditionLocked(cache, id, percent);
}

int DecodeAll(int percent, bool largestFirst)
{
  // Decoded outside the cache's lock, so that other threads find their images meanwhile;
  // the images stay until the process ends.
  std::vector<IImage*> images;
  {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mMutex);
    for (auto& entry : cache.mImages)
      if (entry.first.second == percent)
        images.push_back(entry.second.get());
  }
  const auto pixels = [](const IImage* image) { return static_cast<long>(image->Width()) * image->Height(); };
  std::stable_sort(images.begin(), images.end(), [&](const IImage* a, const IImage* b) {
    return largestFirst ? pixels(a) > pixels(b) : pixels(a) < pixels(b);
  });
  int decoded = 0;
  for (IImage* image : images)
    decoded += image->Decode() ? 1 : 0;
  return decoded;
}

} // namespace ImageCache
