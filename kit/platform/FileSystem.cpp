/*
 * Wrappers over stat and realpath that treat a null path as absent; stat follows links, so a link
 * to a folder counts as a folder.
 */
#include "FileSystem.h"

#include <sys/stat.h>

#include <cstdlib>

bool PathExists(const char* path)
{
  struct stat info{};
  return path && stat(path, &info) == 0;
}

bool IsRegularFile(const char* path)
{
  struct stat info{};
  return path && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const char* path)
{
  struct stat info{};
  return path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

std::string RealPath(const char* path)
{
  char* resolved = path ? ::realpath(path, nullptr) : nullptr;
  if (!resolved)
    return {};
  std::string result(resolved);
  // realpath with a null buffer allocates the result with malloc, so free is the matching release.
  std::free(resolved);
  return result;
}
