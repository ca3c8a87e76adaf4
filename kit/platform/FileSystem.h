#pragma once
// Small file-system queries. A symbolic link counts as what it points to.

#include <string>

// True when stat succeeds for the path: a folder counts as well as a file.
bool PathExists(const char* path);
// True when the path names an existing regular file.
bool IsRegularFile(const char* path);
// True when the path names an existing folder.
bool IsFolder(const char* path);
// The absolute path of what path names, every link followed; "" when it does not exist.
std::string RealPath(const char* path);
