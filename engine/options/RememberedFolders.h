#pragma once
// The folders the option menu's file dialogs open in. They exist once per process and are
// shared by every plug-in object in it: the first command of the process sets them from
// the plug-in object that handles it, later choices move them for the running process.
//
// Threads: any editor thread (several plug-in objects may have editors on threads of
// their own); every access is serialised.

#include <mutex>
#include <string>

class RememberedFolders
{
public:
  // Only the first call has an effect: the program-files folder and the documents folder
  // of the plug-in object that handles the first command.
  void InitOnce(const std::string& programFilesFolder, const std::string& documentsFolder);

  // Offered by the program and bank dialogs.
  std::string ProgramFileFolder() const;
  void SetProgramFileFolder(const std::string& folder);
  // Offered by the startup-bank dialog.
  std::string StartupBankFolder() const;
  void SetStartupBankFolder(const std::string& folder);

private:
  mutable std::mutex mMutex;
  bool mInitialised = false;
  std::string mProgramFileFolder;
  std::string mStartupBankFolder;
};

// The process's folders.
RememberedFolders& ProcessRememberedFolders();
