#include "ThreadCounts.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "HeapCalls.h"
#include "SanitizerOwnCalls.h"

namespace {

// The value after "name: " in the text of /proc/thread-self/io, or -1.
long Field(const char* text, const char* name)
{
  const char* at = std::strstr(text, name);
  return at ? std::strtol(at + std::strlen(name), nullptr, 10) : -1;
}

// The sanitizer runtime's own spans on this thread while a probe runs: what they did, the
// figures when the current one began, and what one reading costs (the probe's measure).
thread_local bool tProbing = false;
thread_local ThreadIo tSanitizerOwn;
thread_local ThreadIo tSpanStart;
thread_local ThreadIo tReadingCost;

} // namespace

ThreadIo ReadThreadIo()
{
  ThreadIo io;
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  io.mVoluntarySwitches = usage.ru_nvcsw;
  const int fd = open("/proc/thread-self/io", O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return io;
  char text[512];
  const ssize_t length = read(fd, text, sizeof text - 1);
  close(fd);
  if (length <= 0)
    return io;
  text[length] = '\0';
  io.mReadCalls = Field(text, "syscr: ");
  io.mWriteCalls = Field(text, "syscw: ");
  return io;
}

namespace SanitizerOwnCalls {

void Enter()
{
  if (tProbing)
    tSpanStart = ReadThreadIo();
}

// The span's figures, plus the two readings that bracket it (the second one's own calls come
// after its figures, as a probe's End's do).
void Leave()
{
  if (!tProbing)
    return;
  const ThreadIo end = ReadThreadIo();
  tSanitizerOwn.mReadCalls += end.mReadCalls - tSpanStart.mReadCalls + tReadingCost.mReadCalls;
  tSanitizerOwn.mWriteCalls += end.mWriteCalls - tSpanStart.mWriteCalls + tReadingCost.mWriteCalls;
  tSanitizerOwn.mVoluntarySwitches +=
    end.mVoluntarySwitches - tSpanStart.mVoluntarySwitches + tReadingCost.mVoluntarySwitches;
}

} // namespace SanitizerOwnCalls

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
  mHaveSystemCalls = ReadThreadIo().mReadCalls >= 0;
  // The smallest of a few empty measurements: what reading the figures costs by itself.
  mOverhead = ThreadIo{1L << 30, 1L << 30, 1L << 30};
  for (int i = 0; i < 4; ++i)
  {
    const ThreadIo before = ReadThreadIo();
    const ThreadIo after = ReadThreadIo();
    mOverhead.mReadCalls = std::min(mOverhead.mReadCalls, after.mReadCalls - before.mReadCalls);
    mOverhead.mWriteCalls = std::min(mOverhead.mWriteCalls, after.mWriteCalls - before.mWriteCalls);
    mOverhead.mVoluntarySwitches =
      std::min(mOverhead.mVoluntarySwitches, after.mVoluntarySwitches - before.mVoluntarySwitches);
  }
}

void ThreadProbe::Begin()
{
  tReadingCost = mOverhead;
  tSanitizerOwn = ThreadIo{0, 0, 0};
  tProbing = true;
  mStart = ReadThreadIo();
  HeapCalls::Start();
}

ThreadCounts ThreadProbe::End()
{
  ThreadCounts counts;
  counts.mHeapCalls = HeapCalls::Stop();
  const ThreadIo end = ReadThreadIo();
  tProbing = false;
  if (mHaveSystemCalls)
  {
    counts.mReadCalls =
      std::max(0L, end.mReadCalls - mStart.mReadCalls - mOverhead.mReadCalls - tSanitizerOwn.mReadCalls);
    counts.mWriteCalls =
      std::max(0L, end.mWriteCalls - mStart.mWriteCalls - mOverhead.mWriteCalls - tSanitizerOwn.mWriteCalls);
  }
  counts.mBlockingWaits = std::max(0L, end.mVoluntarySwitches - mStart.mVoluntarySwitches -
                                         mOverhead.mVoluntarySwitches - tSanitizerOwn.mVoluntarySwitches);
  return counts;
}
