#pragma once
// One instance of the program per user: an exclusive flock on a lock file that holds the
// running instance's process id. The kernel drops the lock when the process ends, however it
// ends; the descriptor is close-on-exec, so programs started from Gantrix never keep it.
//
// The file is opened without following a symbolic link, created private to the user, and
// used only when it is a regular file that the user owns.
//
// Threads: the main thread, at start.

#include <sys/types.h>

#include <string>

class InstanceLock
{
public:
  enum class EResult
  {
    kAcquired,      // this process is the instance
    kHeldElsewhere, // another process holds the lock
    kFailed,        // the lock file cannot be used (see Error)
  };

  // $XDG_RUNTIME_DIR/gantrix.lock when that is an absolute path, else /tmp/gantrix-<uid>.lock.
  static std::string DefaultPath();

  explicit InstanceLock(std::string path) : mPath(std::move(path)) {}
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  EResult Acquire();
  // The process id the holder wrote into the file; 0 when there is none (yet).
  pid_t HolderPid() const;
  const std::string& Path() const { return mPath; }
  const std::string& Error() const { return mError; }

private:
  std::string mPath;
  int mFd = -1;
  std::string mError;
};
