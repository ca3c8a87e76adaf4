/*
 * Implements the per-user lock. DefaultPath chooses the file; Acquire opens and checks it, takes
 * the flock and writes the pid; HolderPid reads the pid back. The descriptor stays open for the
 * object's lifetime, because closing it releases the flock. HolderPid returns 0 until Acquire has
 * left a descriptor open.
 */
#include "InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr mode_t kPrivate = 0600;
constexpr long kMaxPid = 1L << 22; // the kernel's largest pid_max

} // namespace

std::string InstanceLock::DefaultPath()
{
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An unset, empty or relative XDG_RUNTIME_DIR falls back to /tmp, where the uid in the name
  // keeps users apart.
  if (runtime && runtime[0] == '/')
    return std::string(runtime) + "/gantrix.lock";
  return "/tmp/gantrix-" + std::to_string(getuid()) + ".lock";
}

InstanceLock::~InstanceLock()
{
  if (mFd >= 0)
    close(mFd);
}

InstanceLock::EResult InstanceLock::Acquire()
{
  // O_NONBLOCK keeps open from waiting on a FIFO at that path; the regular-file check below then
  // rejects it.
  mFd = open(mPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, kPrivate);
  if (mFd < 0)
  {
    mError = "cannot open the lock file " + mPath + ": " +
             (errno == ELOOP ? std::string("it is a symbolic link") : std::string(std::strerror(errno)));
    return EResult::kFailed;
  }
  struct stat status{};
  // fstat on the open descriptor examines the very file that was opened, not whatever the path
  // names later.
  if (fstat(mFd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid())
  {
    mError = "the lock file " + mPath + " is not a regular file of this user; remove it or set XDG_RUNTIME_DIR";
    close(mFd);
    mFd = -1;
    return EResult::kFailed;
  }
  if (flock(mFd, LOCK_EX | LOCK_NB) != 0)
  {
    // The descriptor stays open here, so HolderPid can read the other instance's pid from it.
    if (errno == EWOULDBLOCK)
      return EResult::kHeldElsewhere;
    mError = "cannot lock " + mPath + ": " + std::strerror(errno);
    return EResult::kFailed;
  }
  // The holder says who it is, for a second start that looks for its window.
  const std::string pid = std::to_string(getpid()) + "\n";
  if ((status.st_mode & 07777) != kPrivate)
    (void)fchmod(mFd, kPrivate);
  // Truncating first keeps a shorter pid from leaving digits of a longer one: "123\n" written over
  // "1234567\n" would otherwise read as 1234567.
  if (ftruncate(mFd, 0) != 0 || pwrite(mFd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
    mError = "cannot write the process id into " + mPath; // the lock holds all the same
  return EResult::kAcquired;
}

pid_t InstanceLock::HolderPid() const
{
  if (mFd < 0)
    return 0;
  char text[32] = {};
  const ssize_t length = pread(mFd, text, sizeof text - 1, 0);
  if (length <= 0)
    return 0;
  long pid = 0;
  // Reads leading decimal digits and stops at the newline or any other byte; stopping once pid
  // exceeds kMaxPid keeps the multiplication from overflowing. "4242\n" gives 4242; an empty file
  // or one starting with a non-digit gives 0.
  for (ssize_t i = 0; i < length && text[i] >= '0' && text[i] <= '9' && pid <= kMaxPid; ++i)
    pid = pid * 10 + (text[i] - '0');
  return pid > 0 && pid <= kMaxPid ? static_cast<pid_t>(pid) : 0;
}
