#pragma once
// What a thread did between two points besides computing: heap calls (HeapCalls), the
// read- and write-class system calls the kernel counts per thread (/proc/thread-self/io:
// read, write and their kin, an event file descriptor's wake-up included), and voluntary
// context switches (every time the thread blocked: a lock it waited for, a sleep, I/O).
//
// Threads: a probe is used on one thread, from Begin to End.

#include <string>

struct ThreadCounts
{
  long mHeapCalls = 0;
  long mReadCalls = 0;
  long mWriteCalls = 0;
  long mBlockingWaits = 0;

  bool IsClean() const { return mHeapCalls == 0 && mReadCalls == 0 && mWriteCalls == 0 && mBlockingWaits == 0; }
  std::string Describe() const;
  ThreadCounts& operator+=(const ThreadCounts& other);
};

class ThreadProbe
{
public:
  // Measures what a Begin and End with nothing between them count (reading the kernel's
  // figures is itself a read), so that End leaves it out.
  ThreadProbe();

  // False when the kernel does not count system calls per thread: they then read as 0.
  bool CountsSystemCalls() const { return mHaveSystemCalls; }

  void Begin();
  ThreadCounts End();

private:
  struct Raw
  {
    long mReadCalls = 0;
    long mWriteCalls = 0;
    long mVoluntarySwitches = 0;
  };
  Raw Read();

  bool mHaveSystemCalls = false;
  Raw mStart;
  Raw mOverhead;
};
