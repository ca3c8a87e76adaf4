#pragma once
// The host's transport for the block that runs, in the plug-in's terms (ITimeInfo): a form
// sets it at the start of each block from its host's record, before it takes the plug-in
// lock, with the fields the host gave; GetTime copies those fields and leaves the others as
// the plug-in had them.
//
// Threads: the audio thread only (set before the lock, read under it in the same block).

#include "kit/base/ITimeInfo.h"

class BlockTimeInfo
{
public:
  // Fields a host may leave out. The sample position and the running and loop flags are
  // always given.
  enum EField : unsigned
  {
    kTempo = 1u << 0,
    kPPQPos = 1u << 1,
    kLastBar = 1u << 2,
    kCycle = 1u << 3,
    kTimeSignature = 1u << 4,
  };

  // This block's transport; givenFields: the EField bits the host gave.
  void Set(const ITimeInfo& info, unsigned givenFields)
  {
    mInfo = info;
    mGivenFields = givenFields;
    mGiven = true;
  }
  // The host gave no transport for this block.
  void Clear() { mGiven = false; }
  bool Given() const { return mGiven; }

  // Copies what the host gave into timeInfo; nothing when it gave nothing.
  void CopyTo(ITimeInfo* timeInfo) const
  {
    if (!mGiven || !timeInfo)
      return;
    timeInfo->mSamplePos = mInfo.mSamplePos;
    if (mGivenFields & kTempo)
      timeInfo->mTempo = mInfo.mTempo;
    if (mGivenFields & kPPQPos)
      timeInfo->mPPQPos = mInfo.mPPQPos;
    if (mGivenFields & kLastBar)
      timeInfo->mLastBar = mInfo.mLastBar;
    if (mGivenFields & kCycle)
    {
      timeInfo->mCycleStart = mInfo.mCycleStart;
      timeInfo->mCycleEnd = mInfo.mCycleEnd;
    }
    if (mGivenFields & kTimeSignature)
    {
      timeInfo->mNumerator = mInfo.mNumerator;
      timeInfo->mDenominator = mInfo.mDenominator;
    }
    timeInfo->mTransportIsRunning = mInfo.mTransportIsRunning;
    timeInfo->mTransportLoopEnabled = mInfo.mTransportLoopEnabled;
  }

private:
  ITimeInfo mInfo;
  unsigned mGivenFields = 0;
  bool mGiven = false;
};
