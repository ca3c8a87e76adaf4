#include "Module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "FileSystem.h"
#include "kit/base/WDL_String.h"

ModuleHandle gModuleInstance = nullptr;

std::string GetModulePath(ModuleHandle module)
{
  if (!module)
  {
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return length > 0 ? std::string(buffer.data(), static_cast<size_t>(length)) : std::string();
  }

  Dl_info info{};
  if (!dladdr(module, &info) || !info.dli_fname)
    return {};
  // A library loaded by a relative name reports that name: make it absolute.
  const std::string absolute = RealPath(info.dli_fname);
  return absolute.empty() ? std::string(info.dli_fname) : absolute;
}

std::string FolderOfPath(const std::string& path)
{
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash + 1 == path.size())
    return {};
  return path.substr(0, slash + 1);
}

void GetModuleFolder(ModuleHandle module, WDL_String* folder)
{
  folder->Set(FolderOfPath(GetModulePath(module)).c_str());
}

bool KeepLoaded(const void* address)
{
  Dl_info info{};
  if (!address || !dladdr(address, &info) || !info.dli_fname)
    return false;
  // Only marks the library that is loaded already; the reference is never given back.
  return dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}
