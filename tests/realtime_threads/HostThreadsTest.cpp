// Three host threads hammer chunks, programs, names, parameters and texts while a fourth
// processes blocks at the pace of real time: the audio thread waits only for the hold it
// finds when it comes (no other thread goes ahead of it), that wait is short in the holder's
// own processor time, and the audio thread allocates nothing; nobody asks the host for its
// time outside a block, and the host is never called with the plug-in lock held.

#include <gtest/gtest.h>

#include "support/realtime/BuiltInGantrix.h"
#include "support/realtime/HostHammer.h"

namespace {

// The holds are microseconds of work; sanitizers make them several times slower. Most waits
// stay well below the first bound; none comes near the milliseconds of serialising or parsing
// a bank under the lock (the second), even when a busy machine slows the holder down.
// ThreadSanitizer slows every memory access many times over: there the test looks for races
// and counts, not durations.
#if defined(__SANITIZE_THREAD__)
constexpr bool kTimed = false;
#else
constexpr bool kTimed = true;
#endif
#if defined(__SANITIZE_ADDRESS__)
constexpr double kScale = 10.0;
#else
constexpr double kScale = 1.0;
#endif
constexpr double kWaitBoundUs = 100.0 * kScale;
constexpr double kLongestWaitUs = 2000.0 * kScale;

TEST(HostThreads, TheAudioThreadWaitsOnlyBrieflyForTheLockAndNeverAllocates)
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
  // Counted in the holder's processor time, so that a machine that runs neither thread for a
  // while does not count.
  EXPECT_EQ(r.mHostCallsUnderLock, 0);
  EXPECT_EQ(r.mTimeRequestsOutsideProcess, 0);
  if (!kTimed)
    return;
  const DurationHistogram& waits = r.mAudioWaitsInHolderTime;
  EXPECT_LT(waits.Percentile(0.5), kWaitBoundUs) << waits.Count() << " waits";
  EXPECT_LT(waits.Max(), kLongestWaitUs) << waits.Count() << " waits";
  for (const HammerResult::CallHolds& call : r.mHolds)
    EXPECT_LT(call.mHolds.Percentile(0.5), kWaitBoundUs) << call.mCall;
}

} // namespace
