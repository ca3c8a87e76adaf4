#pragma once
// A folder nobody may write into, for one scope. Root ignores folder permissions, so a root
// test process also gives up, for the calling thread only, its power to override them.

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

class ScopedReadOnlyFolder
{
public:
  explicit ScopedReadOnlyFolder(std::string folder) : mFolder(std::move(folder))
  {
    chmod(mFolder.c_str(), 0555);
    if (geteuid() != 0)
      return;
    mHeader.version = _LINUX_CAPABILITY_VERSION_3;
    mHeader.pid = 0; // the calling thread
    if (syscall(SYS_capget, &mHeader, mSaved) != 0)
      return;
    __user_cap_data_struct reduced[2] = {mSaved[0], mSaved[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    mReduced = syscall(SYS_capset, &mHeader, reduced) == 0;
  }
  ~ScopedReadOnlyFolder()
  {
    if (mReduced)
      syscall(SYS_capset, &mHeader, mSaved);
    chmod(mFolder.c_str(), 0755);
  }
  ScopedReadOnlyFolder(const ScopedReadOnlyFolder&) = delete;
  ScopedReadOnlyFolder& operator=(const ScopedReadOnlyFolder&) = delete;

  // False when the folder could still be written (a root process that kept its power).
  bool Effective() const { return geteuid() != 0 || mReduced; }

private:
  std::string mFolder;
  __user_cap_header_struct mHeader{};
  __user_cap_data_struct mSaved[2]{};
  bool mReduced = false;
};
