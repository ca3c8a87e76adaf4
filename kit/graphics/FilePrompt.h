#pragma once
// Helpers of the file prompts, independent of the window system.

#include <string>
#include <vector>

namespace FilePrompt {

// The blank-separated extensions ("fxp fxb"); blanks alone give none.
std::vector<std::string> Extensions(const char* extensions);
// "*.fxp" for each extension, or "*." when the list holds only blanks.
std::vector<std::string> Filters(const char* extensions);
// The path with ".<first extension>" added when its file name has no extension.
std::string AddDefaultExtension(const std::string& path, const char* extensions);
// The folder of a path: everything before its last '/' ("/" for a file in the root).
std::string FolderOf(const std::string& path);
// The path without trailing '/' characters ("/" stays as it is).
std::string WithoutTrailingSeparator(std::string path);
// folder + '/' + name (name alone when folder is empty; an absolute name as it is).
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace FilePrompt
