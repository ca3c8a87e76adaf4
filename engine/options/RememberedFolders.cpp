/*
 * Keeps the two process-wide dialog folders behind one mutex; InitOnce seeds them a single time,
 * after which only the setters change them, and each getter returns a copy taken under the lock.
 */
#include "RememberedFolders.h"

void RememberedFolders::InitOnce(const std::string& programFilesFolder, const std::string& documentsFolder)
{
  std::lock_guard<std::mutex> lock(mMutex);
  if (mInitialised)
    return;
  mInitialised = true;
  mProgramFileFolder = programFilesFolder;
  mStartupBankFolder = documentsFolder;
}

std::string RememberedFolders::ProgramFileFolder() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mProgramFileFolder;
}

void RememberedFolders::SetProgramFileFolder(const std::string& folder)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mProgramFileFolder = folder;
}

std::string RememberedFolders::StartupBankFolder() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mStartupBankFolder;
}

void RememberedFolders::SetStartupBankFolder(const std::string& folder)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mStartupBankFolder = folder;
}

RememberedFolders& ProcessRememberedFolders()
{
  // A function-local static is initialised once even when several threads call this first, so
  // every plug-in object shares this one instance.
  static RememberedFolders folders;
  return folders;
}
