#pragma once
// Small file-system queries.

// True when stat succeeds for the path: a folder counts as well as a file.
bool PathExists(const char* path);
