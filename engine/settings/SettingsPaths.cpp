// Where the settings live and how the ini file comes into being on the first start.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Synth.h"
#include "engine/settings/IniKeys.h"
#include "kit/platform/FileIO.h"
#include "kit/platform/IniFile.h"
#include "kit/platform/UserFolders.h"

void Synth::InitSettings()
{
  const std::string configFolder = GetUserConfigFolder();
  if (!configFolder.empty())
  {
    const std::string folder = configFolder + "/" + IniKeys::kMakerFolder;
    CreateFolders(folder); // a folder that cannot be made shows when the file is written
    mIniPath.Set((folder + "/" + IniKeys::kFileName).c_str());
  }
  mDocumentsPath.Set(GetUserDocumentsFolder().c_str());
  mProgramFilesPath.Set(mDocumentsPath.Get());

  if (mIniPath.Empty())
    return;
  if (FileExists(mIniPath))
  {
    ReadIniFile();
    return;
  }

  // First start: the new file is a copy of an ini file beside the program, else empty.
  std::vector<uint8_t> moduleIni;
  const bool haveModuleIni =
    !mModuleFolder.Empty() && ReadRegularFile(std::string(mModuleFolder.Get()) + IniKeys::kFileName,
                                              std::numeric_limits<size_t>::max(), &moduleIni);
  const std::string_view text =
    haveModuleIni ? std::string_view(reinterpret_cast<const char*>(moduleIni.data()), moduleIni.size())
                  : std::string_view();
  bool existed = false;
  const bool created = CreateIniFile(mIniPath.Get(), text, &existed);
  // A file that another instance made in the meantime is read as well.
  if ((created && haveModuleIni) || existed)
    ReadIniFile();
}
