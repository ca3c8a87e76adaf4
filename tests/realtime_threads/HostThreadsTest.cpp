// Three host threads hammer chunks, programs, names, parameters and texts while a fourth
// processes blocks at the pace of real time: the audio thread waits only for the hold it
// finds when it comes (no other thread goes ahead of it), the other threads do no work under
// the lock that needs the heap (parsing, serialising and formatting happen outside it), and
// the audio thread allocates nothing and makes no system call; nobody asks the host for its
// time outside a block, and the host is never called with the plug-in lock held. How long
// the holds and waits take is measured by bench/vst2/RealtimeBench.cpp.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "support/realtime/BuiltInGantrix.h"
#include "support/realtime/HostHammer.h"

namespace {

TEST(HostThreads, TheAudioThreadWaitsOnlyForTheHoldItFindsAndNeverAllocatesOrCallsTheSystem)
{
  HammerOptions options;
  options.mSeconds = 3.0;
  options.mPaced = true;
  const HammerResult r = RunHostHammer(OpenBuiltInGantrix, LockOfBuiltInGantrix, options);
  ASSERT_TRUE(r.mOpened);
  ASSERT_GT(r.mBlocks, 0);
  EXPECT_GT(r.mHostCalls, 1000) << "the host threads barely ran";

  EXPECT_EQ(r.mAudioCounts.mHeapCalls, 0);
  EXPECT_EQ(r.mAudioCounts.mReadCalls, 0);
  EXPECT_EQ(r.mAudioCounts.mWriteCalls, 0);
  EXPECT_EQ(r.mHoldsAheadOfAudio, 0);
  EXPECT_EQ(r.mHostCallsUnderLock, 0);
  EXPECT_EQ(r.mTimeRequestsOutsideProcess, 0);
  ASSERT_FALSE(r.mHolds.empty());
  for (const HammerResult::CallHolds& call : r.mHolds)
    EXPECT_EQ(call.mHeapCalls, 0) << call.mCall << ": work under the lock, which the audio thread may wait for";
}

// The counts above see the audio thread's own calls: one write beside each block is one
// write per block counted (and the sanitizer's own calls are not: tests/realtime/ThreadProbeTest.cpp).
TEST(HostThreads, AWriteOnTheAudioThreadIsCounted)
{
  HammerOptions options;
  options.mSeconds = 0.25;
  options.mOnAudioBlock = [] {
    static const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const char byte = 0;
    EXPECT_EQ(write(sink, &byte, 1), 1);
  };
  const HammerResult r = RunHostHammer(OpenBuiltInGantrix, LockOfBuiltInGantrix, options);
  ASSERT_TRUE(r.mOpened);
  ASSERT_GT(r.mBlocks, 0);
  EXPECT_EQ(r.mAudioCounts.mWriteCalls, r.mBlocks);
}

} // namespace
