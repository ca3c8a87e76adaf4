#include "FileSystem.h"

#include <sys/stat.h>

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
