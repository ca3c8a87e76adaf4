#pragma once
// What a thread did between two points besides computing: heap calls (HeapCalls), the
// read- and write-class system calls the kernel counts per thread (/proc/thread-self/io:
// read, write and their kin, an event file descriptor's wake-up included), and voluntary
// context switches (every time the thread blocked: a lock it waited for, a sleep, I/O).
//
// Calls the sanitizer runtime makes on its own account while a probe runs (its type check
// writes to a pipe to see whether memory is readable) are left out: see SanitizerOwnCalls.h.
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

// The kernel's figures for the calling thread so far; the system calls read -1 when the
// kernel keeps no such figures.
struct ThreadIo
{
  long mReadCalls = -1;
  long mWriteCalls = -1;
  long mVoluntarySwitches = 0;
};
ThreadIo ReadThreadIo();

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
  bool mHaveSystemCalls = false;
  ThreadIo mStart;
  ThreadIo mOverhead;
};
