#include "FileSystem.h"

#include <sys/stat.h>

bool PathExists(const char* path)
{
  struct stat info{};
  return path && stat(path, &info) == 0;
}
