#include "ImageCache.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "IImage.h"
#include "kit/platform/Resources.h"

namespace {

struct Cache
{
  std::mutex mMutex;
  std::map<int, std::unique_ptr<IImage>> mImages;
};

Cache& TheCache()
{
  static Cache cache;
  return cache;
}

} // namespace

namespace ImageCache {

IImage* Get(int id)
{
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mMutex);
  auto found = cache.mImages.find(id);
  if (found != cache.mImages.end())
    return found->second.get();
  const ResourceBytes bytes = FindResource("PNG", id);
  if (!bytes)
    return nullptr;
  auto image = std::make_unique<IImage>(id, bytes.mData, bytes.mSize, false);
  IImage* result = image.get();
  cache.mImages.emplace(id, std::move(image));
  return result;
}

IImage* AddPng(int id, const uint8_t* png, size_t size)
{
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mMutex);
  auto found = cache.mImages.find(id);
  if (found != cache.mImages.end())
    return found->second.get();
  auto image = std::make_unique<IImage>(id, png, size, true);
  IImage* result = image.get();
  cache.mImages.emplace(id, std::move(image));
  return result;
}

int DecodeAll(bool largestFirst)
{
  // Decoded outside the cache's lock, so that other threads find their images meanwhile;
  // the images stay until the process ends.
  std::vector<IImage*> images;
  {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mMutex);
    for (auto& entry : cache.mImages)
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
