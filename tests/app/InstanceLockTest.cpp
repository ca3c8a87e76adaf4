// One instance per user: the lock file's place, a second holder, files that must not be
// used, and a child process that must not keep the lock alive.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "InstanceLock.h"
#include "kit/platform/Spawn.h"
#include "support/TestEnvironment.h"

namespace {

// Whether another process can take the lock now (util-linux flock, without waiting).
bool FreeForAnotherProcess(const std::string& path)
{
  // The flock tool exits 99 on conflict instead of waiting, so only an exit code of 0 means it
  // took the lock and ran true; any other failure also counts as not free.
  return RunProgram({"flock", "--nonblock", "--conflict-exit-code", "99", path, "true"}, false).mExitCode == 0;
}

} // namespace

TEST(InstanceLock, LivesInTheRuntimeFolderElseInTmp)
{
  // The caller's value is saved so that the variable can be put back after the test overwrites it.
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = old ? old : "";
  setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
  EXPECT_EQ(InstanceLock::DefaultPath(), "/run/user/1234/gantrix.lock");
  // A relative runtime folder is not used: the path falls back to /tmp with the user's id, the
  // same as when the variable is unset.
  setenv("XDG_RUNTIME_DIR", "relative", 1);
  EXPECT_EQ(InstanceLock::DefaultPath(), "/tmp/gantrix-" + std::to_string(getuid()) + ".lock");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(InstanceLock::DefaultPath(), "/tmp/gantrix-" + std::to_string(getuid()) + ".lock");
  // The variable is only restored if it existed; otherwise it stays unset.
  if (old)
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST(InstanceLock, ASecondHolderLearnsWhoHoldsItAndTheLockEndsWithTheHolder)
{
  const std::string path = TestEnvironment::MakeFolder("lock-second") + "/gantrix.lock";
  {
    InstanceLock first(path);
    ASSERT_EQ(first.Acquire(), InstanceLock::EResult::kAcquired);
    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The lock file is created readable and writable by its owner only.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    InstanceLock second(path);
    // Even a second lock object in the same process is refused, and it reports this process as the
    // holder.
    EXPECT_EQ(second.Acquire(), InstanceLock::EResult::kHeldElsewhere);
    EXPECT_EQ(second.HolderPid(), getpid());
    EXPECT_FALSE(FreeForAnotherProcess(path));
  }
  // Leaving the block destroys the first holder, which must release the lock for other processes.
  EXPECT_TRUE(FreeForAnotherProcess(path));
  InstanceLock next(path);
  EXPECT_EQ(next.Acquire(), InstanceLock::EResult::kAcquired);
}

TEST(InstanceLock, AChildProcessDoesNotKeepTheLock)
{
  const std::string path = TestEnvironment::MakeFolder("lock-child") + "/gantrix.lock";
  pid_t child = -1;
  {
    InstanceLock lock(path);
    ASSERT_EQ(lock.Acquire(), InstanceLock::EResult::kAcquired);
    // A program started while the lock is held, still running after the holder is gone.
    // The pipe closes when the child has replaced itself by that program.
    int started[2];
    // With O_CLOEXEC, the child's copy of the write end closes at exec; once the parent closes its
    // own copy, the read loop sees end of file when the exec has happened.
    ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
      execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
      // Reached only if exec fails; _exit leaves the test process's cleanup to the parent.
      _exit(127);
    }
    close(started[1]);
    char byte = 0;
    while (read(started[0], &byte, 1) > 0)
    {
    }
    close(started[0]);
  }
  // The sleeping child must not have inherited a descriptor that keeps the lock held.
  EXPECT_TRUE(FreeForAnotherProcess(path));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

TEST(InstanceLock, ALinkOrAFileOfAnotherUserIsNotUsed)
{
  const std::string folder = TestEnvironment::MakeFolder("lock-refused");
  const std::string target = folder + "/target";
  std::ofstream(target) << "";
  const std::string link = folder + "/gantrix.lock";
  std::filesystem::create_symlink(target, link);
  InstanceLock linked(link);
  // A symbolic link at the lock path is refused, and the error names it.
  EXPECT_EQ(linked.Acquire(), InstanceLock::EResult::kFailed);
  EXPECT_NE(linked.Error().find("symbolic link"), std::string::npos);
  std::filesystem::create_directory(folder + "/dir.lock");
  InstanceLock directory(folder + "/dir.lock");
  EXPECT_EQ(directory.Acquire(), InstanceLock::EResult::kFailed);

  // Changing a file to another owner needs root.
  if (geteuid() != 0)
    GTEST_SKIP() << "a file of another user needs root to make";
  const std::string foreign = folder + "/foreign.lock";
  std::ofstream(foreign) << "1\n";
  ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
  InstanceLock lock(foreign);
  EXPECT_EQ(lock.Acquire(), InstanceLock::EResult::kFailed);
}
