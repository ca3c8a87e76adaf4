/*
 * Reads whole regular files and replaces files atomically with POSIX calls. FileDescriptor closes
 * the descriptor on every early return. A write resolves a symbolic link to its target, creates a
 * uniquely named temporary file beside the target, copies an existing file's permissions, and
 * writes everything. It then flushes and closes with each step checked, renames over the target,
 * and flushes the folder. Any failure removes the temporary file. ParentFolder serves the
 * temporary file, the folder flush and CreateFolders.
 */
#include "FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "FileSystem.h"

namespace {

void SetError(std::string* error, const std::string& text)
{
  if (error)
    *error = text;
}

std::string ErrnoText(const char* what)
{
  // Reads errno, so it must be called before any other call can change it.
  return std::string(what) + ": " + std::strerror(errno);
}

// Closes the descriptor when the scope ends.
class FileDescriptor
{
public:
  explicit FileDescriptor(int fd) : mFd(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return mFd; }
  // True when the descriptor was closed without error (a deferred write error shows here).
  bool Close()
  {
    if (mFd < 0)
      return true;
    const int result = ::close(mFd);
    // The descriptor is marked closed even when close fails, so the destructor never closes it a
    // second time.
    mFd = -1;
    return result == 0;
  }

private:
  int mFd;
};

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
  while (size > 0)
  {
    // write may take only part of the buffer, so the loop goes on from where it stopped and
    // retries after a signal.
    const ssize_t written = ::write(fd, data, size);
    if (written < 0)
    {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (written == 0)
    {
      // A write of nothing would loop forever; it fails instead, with an errno that ErrnoText can
      // report.
      errno = EIO;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// A link is followed to the file it names, so that saving through it keeps the link.
std::string ResolveTarget(const std::string& path)
{
  struct stat info{};
  // lstat looks at the link itself; anything that is not a link is used as given.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
    return path;
  const std::string target = RealPath(path.c_str());
  return target.empty() ? path : target; // a dangling link: the rename replaces the link itself
}

std::string FileNamePart(const std::string& path)
{
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new, empty temporary file beside target, created with the default permissions (the
// process's umask applies).
int CreateTemporaryFile(const std::string& target, std::string* temporaryPath)
{
  static std::atomic<unsigned> counter{0};
  const std::string folder = ParentFolder(target);
  // A hidden name built from the target, the process id and a counter, such as /a/.b.ini.tmp42.0
  // for /a/b.ini. Being in the same folder keeps the rename within one file system.
  const std::string base = folder + "/." + FileNamePart(target) + ".tmp" + std::to_string(::getpid()) + ".";
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt)
  {
    *temporaryPath = base + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temporaryPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL never reuses an existing file. Only a name clash moves on to the next number; any
    // other error returns at once with errno set.
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  errno = EEXIST;
  return -1;
}

void SyncFolder(const std::string& folder)
{
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0)
  {
    ::fsync(fd);
    ::close(fd);
  }
}

} // namespace

std::string ParentFolder(const std::string& path)
{
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  // A path directly under the root keeps "/" as its folder.
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

bool ReadRegularFile(const std::string& path, size_t maxSize, std::vector<uint8_t>* out, std::string* error)
{
  if (path.empty())
  {
    SetError(error, "no file given");
    return false;
  }
  // Non-blocking: opening a fifo must not wait for a writer.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0)
  {
    SetError(error, ErrnoText("cannot open"));
    return false;
  }
  struct stat info{};
  if (::fstat(fd.Get(), &info) != 0)
  {
    SetError(error, ErrnoText("cannot query"));
    return false;
  }
  if (!S_ISREG(info.st_mode))
  {
    SetError(error, "not a regular file");
    return false;
  }
  // The size is checked before reading, and the checked size reserves the buffer.
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxSize)
  {
    SetError(error, "file too large");
    return false;
  }

  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t buffer[65536];
  for (;;)
  {
    const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
    if (count < 0)
    {
      if (errno == EINTR)
        continue;
      SetError(error, ErrnoText("read error"));
      return false;
    }
    if (count == 0)
      break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<size_t>(count) > maxSize)
    {
      SetError(error, "file too large");
      return false;
    }
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  // out changes only on success; every failure returns before this point.
  out->swap(bytes);
  return true;
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* error)
{
  if (path.empty())
  {
    SetError(error, "no file given");
    return false;
  }
  const std::string target = ResolveTarget(path);
  std::string temporaryPath;
  FileDescriptor fd(CreateTemporaryFile(target, &temporaryPath));
  if (fd.Get() < 0)
  {
    SetError(error, ErrnoText("cannot create the file"));
    return false;
  }

  struct stat old{};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd.Get(), old.st_mode & 07777);

  const char* failure = nullptr;
  if (!WriteAll(fd.Get(), static_cast<const uint8_t*>(data), size))
    failure = "write error";
  else if (::fsync(fd.Get()) != 0)
    failure = "cannot flush the file";
  else if (!fd.Close())
    failure = "cannot close the file";
  else if (::rename(temporaryPath.c_str(), target.c_str()) != 0)
    failure = "cannot replace the file";

  // The message is made before close and unlink, which could change errno. fd.Close() does nothing
  // when the descriptor is already closed.
  if (failure)
  {
    SetError(error, ErrnoText(failure));
    fd.Close();
    ::unlink(temporaryPath.c_str());
    return false;
  }
  SyncFolder(ParentFolder(target));
  return true;
}

bool CreateFolders(const std::string& folder)
{
  if (folder.empty())
    return false;
  struct stat info{};
  if (::stat(folder.c_str(), &info) == 0)
    return S_ISDIR(info.st_mode);
  const std::string parent = ParentFolder(folder);
  // Recursion stops at a relative path's first part (parent ".") and at the root, whose parent is
  // itself.
  if (parent != folder && parent != "." && !CreateFolders(parent))
    return false;
  // EEXIST is accepted when the folder appeared in the meantime; the second stat then checks that
  // it is really a folder.
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST)
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  return false;
}
