#pragma once
// Whole-file reading and writing for the user's programs, banks and settings.
//
// Reading takes only regular files up to a size limit, so a path that names a fifo or a
// device never blocks the caller (the plug-in constructor reads the startup bank).
// Writing replaces a file atomically: the bytes go to a temporary file in the same folder,
// every write is checked and the file is flushed before it is renamed over the old one, so
// a save that fails (disk full, no permission, a write error) leaves the old file as it was.
//
// Threads: any; the functions keep no state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the whole regular file at path into out. False (out unchanged) when the path is
// empty, cannot be opened, names something other than a regular file or holds more than
// maxSize bytes; error, when given, then says why.
bool ReadRegularFile(const std::string& path, size_t maxSize, std::vector<uint8_t>* out,
                     std::string* error = nullptr);

// Replaces the file at path by the bytes, or creates it. A symbolic link keeps pointing to
// the file it names, and an existing file keeps its permissions. False when anything
// failed; the old file is then untouched and no temporary file is left behind.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* error = nullptr);

// Creates the folder and any missing parent folders (new ones private to the user).
// True when the folder exists afterwards.
bool CreateFolders(const std::string& folder);

// The folder part of a path without the trailing separator: "/a/b.ini" gives "/a", "b.ini" gives ".".
std::string ParentFolder(const std::string& path);
