/*
 * Works out the user's home, settings and documents folders from the environment, the password
 * database and the settings folder's user-dirs.dirs file. GetUserDocumentsFolder builds on the
 * other two: it reads user-dirs.dirs from GetUserConfigFolder's result, takes the last
 * XDG_DOCUMENTS_DIR line and expands it against GetHomeFolder's result. A candidate is accepted
 * only when it names an existing directory; otherwise the search falls back step by step to the
 * home folder.
 */
#include "UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "FileIO.h"
#include "TextLines.h"

namespace {

// The settings file is read only up to 1 MiB; a larger file counts as unreadable and the documents
// folder comes from the fallbacks.
constexpr size_t kMaxUserDirsFileSize = 1 << 20;
constexpr std::string_view kDocumentsKey = "XDG_DOCUMENTS_DIR";

std::string Environment(const char* name)
{
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool IsFolder(const std::string& path)
{
  struct stat info{};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A value of user-dirs.dirs: "$HOME/Documents" or "/absolute/path" in double quotes, with
// backslash escapes. Other forms are not valid there and give "".
std::string ExpandUserDirsValue(std::string_view value, const std::string& home)
{
  // Trailing blanks and a carriage return are dropped so that a file with CRLF line ends still
  // ends in the closing quote.
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
    value.remove_suffix(1);
  if (value.size() < 2 || value.front() != '"' || value.back() != '"')
    return {};
  value = value.substr(1, value.size() - 2);

  std::string path;
  constexpr std::string_view kHomePrefix = "$HOME";
  // "$HOME" counts only when followed by '/' or by the end, so "$HOMEX/a" is rejected; for example
  // "$HOME/Docs" with home /home/u gives /home/u/Docs.
  if (value.substr(0, kHomePrefix.size()) == kHomePrefix &&
      (value.size() == kHomePrefix.size() || value[kHomePrefix.size()] == '/'))
  {
    if (home.empty())
      return {};
    path = home;
    value.remove_prefix(kHomePrefix.size());
  }
  else if (value.empty() || value.front() != '/')
  {
    return {};
  }
  // A backslash is dropped and the character after it is kept as is, so \" gives a quote; a lone
  // backslash at the very end is kept.
  for (size_t i = 0; i < value.size(); ++i)
  {
    if (value[i] == '\\' && i + 1 < value.size())
      ++i;
    path += value[i];
  }
  return path;
}

std::string DocumentsFromUserDirs(const std::string& configFolder, const std::string& home)
{
  if (configFolder.empty())
    return {};
  std::vector<uint8_t> bytes;
  if (!ReadRegularFile(configFolder + "/user-dirs.dirs", kMaxUserDirsFileSize, &bytes))
    return {};
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string found;
  ForEachLine(text, [&](std::string_view line) {
    // Leading blanks are skipped, but the key must be followed directly by '=', so a line written
    // as "XDG_DOCUMENTS_DIR = ..." is ignored.
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
      line.remove_prefix(1);
    if (line.substr(0, kDocumentsKey.size()) != kDocumentsKey)
      return;
    line.remove_prefix(kDocumentsKey.size());
    if (line.empty() || line.front() != '=')
      return;
    found = ExpandUserDirsValue(line.substr(1), home); // the last assignment wins, as in a shell
  });
  return found;
}

} // namespace

std::string GetHomeFolder()
{
  const std::string home = Environment("HOME");
  if (!home.empty())
    return home;
  // getpwuid_r writes the entry's strings into this buffer; any error, or no entry for the user,
  // gives "".
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
    return result->pw_dir;
  return {};
}

std::string GetUserConfigFolder()
{
  const std::string configHome = Environment("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as is an empty one.
  if (!configHome.empty() && configHome.front() == '/')
    return configHome;
  const std::string home = GetHomeFolder();
  return home.empty() ? std::string() : home + "/.config";
}

std::string GetUserDocumentsFolder()
{
  const std::string home = GetHomeFolder();
  std::string documents = DocumentsFromUserDirs(GetUserConfigFolder(), home);
  if (documents.empty())
  {
    const std::string fromEnvironment = Environment(std::string(kDocumentsKey).c_str());
    if (!fromEnvironment.empty() && fromEnvironment.front() == '/')
      documents = fromEnvironment;
  }
  // A value from the file or the environment is used only when that directory exists; HOME itself
  // is returned even when it is "" or missing.
  if (IsFolder(documents))
    return documents;
  if (!home.empty() && IsFolder(home + "/Documents"))
    return home + "/Documents";
  return home;
}
