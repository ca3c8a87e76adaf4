/*
 * Splits a file prompt's blank-separated extension list into words and "*.ext" filters. It also
 * handles the paths around the prompt's answer: it adds a default extension to a name without one,
 * takes the folder of a path, trims trailing '/' and joins a folder and a name. Paths are split on
 * '/' only.
 */
#include "FilePrompt.h"

#include <sstream>

namespace FilePrompt {

std::vector<std::string> Extensions(const char* extensions)
{
  std::vector<std::string> result;
  std::istringstream words(extensions ? extensions : "");
  std::string word;
  while (words >> word)
    result.push_back(word);
  return result;
}

std::vector<std::string> Filters(const char* extensions)
{
  std::vector<std::string> result;
  for (const std::string& extension : Extensions(extensions))
    result.push_back("*." + extension);
  if (result.empty())
    result.push_back("*.");
  return result;
}

std::string AddDefaultExtension(const std::string& path, const char* extensions)
{
  const std::vector<std::string> list = Extensions(extensions);
  if (list.empty() || path.empty() || path.back() == '/')
    return path;
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last path component is checked, so "/a.b/c" still gets the extension, while any dot
  // in the name, even a leading one as in ".rc", counts as an extension.
  if (name.find('.') != std::string::npos)
    return path;
  return path + "." + list.front();
}

std::string FolderOf(const std::string& path)
{
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string WithoutTrailingSeparator(std::string path)
{
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return path;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
  if (folder.empty() || (!name.empty() && name[0] == '/'))
    return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace FilePrompt
