/*
 * Looks up embedded resources by a linear scan of the generated table; the type and the id or name
 * must both match.
 */
#include "Resources.h"

#include <cstring>

#include "ResourceTable.h"

ResourceBytes FindResource(const char* type, int id)
{
  for (size_t i = 0; i < kResourceCount; ++i)
  {
    const ResourceEntry& entry = kResources[i];
    // The size is the distance from the entry's begin to its end pointer; the first match wins,
    // and no match gives empty bytes.
    if (entry.mId == id && std::strcmp(entry.mType, type) == 0)
      return {entry.mBegin, static_cast<size_t>(entry.mEnd - entry.mBegin)};
  }
  return {};
}

ResourceBytes FindResource(const char* type, const char* name)
{
  for (size_t i = 0; i < kResourceCount; ++i)
  {
    const ResourceEntry& entry = kResources[i];
    if (std::strcmp(entry.mName, name) == 0 && std::strcmp(entry.mType, type) == 0)
      return {entry.mBegin, static_cast<size_t>(entry.mEnd - entry.mBegin)};
  }
  return {};
}
