#include "ThreadCounts.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "HeapCalls.h"

namespace {

// The value after "name: " in the text of /proc/thread-self/io, or -1.
long Field(const char* text, const char* name)
{
  const char* at = std::strstr(text, name);
  return at ? std::strtol(at + std::strlen(name), nullptr, 10) : -1;
}

} // namespace

std::string ThreadCounts::Describe() const
{
  char text[160];
  std::snprintf(text, sizeof text, "%ld heap calls, %ld read and %ld write system calls, %ld blocking waits",
                mHeapCalls, mReadCalls, mWriteCalls, mBlockingWaits);
  return text;
}

ThreadCounts& ThreadCounts::operator+=(const ThreadCounts& other)
{
  mHeapCalls += other.mHeapCalls;
  mReadCalls += other.mReadCalls;
  mWriteCalls += other.mWriteCalls;
  mBlockingWaits += other.mBlockingWaits;
  return *this;
}

ThreadProbe::ThreadProbe()
{
  mHaveSystemCalls = Read().mReadCalls >= 0;
  // The smallest of a few empty measurements: what reading the figures costs by itself.
  mOverhead = Raw{1L << 30, 1L << 30, 1L << 30};
  for (int i = 0; i < 4; ++i)
  {
    const Raw before = Read();
    const Raw after = Read();
    mOverhead.mReadCalls = std::min(mOverhead.mReadCalls, after.mReadCalls - before.mReadCalls);
    mOverhead.mWriteCalls = std::min(mOverhead.mWriteCalls, after.mWriteCalls - before.mWriteCalls);
    mOverhead.mVoluntarySwitches =
      std::min(mOverhead.mVoluntarySwitches, after.mVoluntarySwitches - before.mVoluntarySwitches);
  }
}

ThreadProbe::Raw ThreadProbe::Read()
{
  Raw raw;
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  raw.mVoluntarySwitches = usage.ru_nvcsw;
  raw.mReadCalls = -1;
  raw.mWriteCalls = -1;
  const int fd = open("/proc/thread-self/io", O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return raw;
  char text[512];
  const ssize_t length = read(fd, text, sizeof text - 1);
  close(fd);
  if (length <= 0)
    return raw;
  text[length] = '\0';
  raw.mReadCalls = Field(text, "syscr: ");
  raw.mWriteCalls = Field(text, "syscw: ");
  return raw;
}

void ThreadProbe::Begin()
{
  mStart = Read();
  HeapCalls::Start();
}

ThreadCounts ThreadProbe::End()
{
  ThreadCounts counts;
  counts.mHeapCalls = HeapCalls::Stop();
  const Raw end = Read();
  if (mHaveSystemCalls)
  {
    counts.mReadCalls = std::max(0L, end.mReadCalls - mStart.mReadCalls - mOverhead.mReadCalls);
    counts.mWriteCalls = std::max(0L, end.mWriteCalls - mStart.mWriteCalls - mOverhead.mWriteCalls);
  }
  counts.mBlockingWaits =
    std::max(0L, end.mVoluntarySwitches - mStart.mVoluntarySwitches - mOverhead.mVoluntarySwitches);
  return counts;
}
