// The probe that the audio-thread tests rely on counts the thread's own heap and system calls,
// and leaves out the write system call that UndefinedBehaviorSanitizer's type check makes the
// first time it meets a type (it finds out whether the type's table is readable by writing it
// into a pipe), so that a sanitizer build fails for the program's own calls only.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "support/realtime/ThreadCounts.h"

namespace {

#if defined(GX_SANITIZER_TYPE_CHECK)
constexpr bool kTypeCheckWrites = true;
#else
constexpr bool kTypeCheckWrites = false;
#endif

struct Shape
{
  virtual ~Shape() = default;
  virtual int Sides() const = 0;
};

// A type of its own for every use, so that the type check meets each one for the first time.
template <int N>
struct Polygon : Shape
{
  int Sides() const override { return N; }
};

// Out of line, so that the call is made through the pointer and checked.
[[gnu::noinline]] int SidesOf(const Shape* shape)
{
  return shape->Sides();
}

void WriteOneByte()
{
  static const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const char byte = 0;
  ASSERT_EQ(write(sink, &byte, 1), 1);
}

void AllocateAndRelease()
{
  static void* volatile sKept = nullptr; // seen from outside, so the pair is not left out
  sKept = std::malloc(64);
  std::free(sKept);
}

struct ProbeCase
{
  const char* mName;
  void (*mWork)();
  long mHeapCalls;
  long mWriteCalls;
  bool mTypeCheckMeetsANewType;
};

TEST(ThreadProbe, CountsTheThreadsOwnCallsAndNotTheSanitizers)
{
  ThreadProbe probe;
  ASSERT_TRUE(probe.CountsSystemCalls()) << "the kernel keeps no per-thread figures";
  const ProbeCase cases[] = {
    {"nothing", [] {}, 0, 0, false},
    {"one write", WriteOneByte, 0, 1, false},
    {"one allocation and its release", AllocateAndRelease, 2, 0, false},
    {"a virtual call on a new type",
     [] {
       const Polygon<3> triangle;
       EXPECT_EQ(SidesOf(&triangle), 3);
     },
     0, 0, true},
    {"a virtual call on a new type and one write",
     [] {
       const Polygon<4> square;
       EXPECT_EQ(SidesOf(&square), 4);
       WriteOneByte();
     },
     0, 1, true},
  };
  for (const ProbeCase& c : cases)
  {
    SCOPED_TRACE(c.mName);
    const ThreadIo before = ReadThreadIo();
    probe.Begin();
    c.mWork();
    const ThreadCounts counts = probe.End();
    const ThreadIo after = ReadThreadIo();
    EXPECT_EQ(counts.mHeapCalls, c.mHeapCalls);
    EXPECT_EQ(counts.mReadCalls, 0);
    EXPECT_EQ(counts.mWriteCalls, c.mWriteCalls);
    EXPECT_EQ(counts.mBlockingWaits, 0);
    // The kernel saw the sanitizer's write as well: the probe left it out, it did not miss it.
    if (kTypeCheckWrites && c.mTypeCheckMeetsANewType)
    {
      EXPECT_GT(after.mWriteCalls - before.mWriteCalls, c.mWriteCalls);
    }
  }
}

} // namespace
