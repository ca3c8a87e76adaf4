#pragma once
// A host that hammers the plug-in from three threads while a fourth processes audio: one
// thread gets and sets bank and program chunks, one changes, reads and renames programs, one
// sets and reads parameters and their texts. A watch on the plug-in's lock measures what the
// audio thread waited for it and how long the other threads held it (in their own processor
// time, so that a holder the scheduler put aside does not count as holding work).
//
// Threads: Run starts and joins its threads; the result is read afterwards.

#include <string>
#include <vector>

#include "ThreadCounts.h"
#include "kit/vst2/VstAbi.h"

class WDL_Mutex;

struct HammerOptions
{
  double mSeconds = 1.0;
  double mSampleRate = 44100.0;
  int mBlockSize = 512;
  // Blocks at the pace of real time (the audio thread sleeps until each is due), or one
  // after the other.
  bool mPaced = false;
  // Called on the audio thread beside each block, counted with it.
  void (*mOnAudioBlock)() = nullptr;
};

// Durations in microseconds, kept in whole microseconds up to 10 ms.
class DurationHistogram
{
public:
  void Add(double us);
  long Count() const { return mCount; }
  double Max() const { return mMax; }
  double TotalMs() const { return mTotal / 1000.0; }
  // The duration that share (0..1) of the entries do not exceed, to the microsecond.
  double Percentile(double share) const;

private:
  static constexpr int kBuckets = 10000;
  std::vector<long> mBuckets = std::vector<long>(kBuckets + 1, 0);
  long mCount = 0;
  double mMax = 0.0;
  double mTotal = 0.0;
};

struct HammerResult
{
  bool mOpened = false;
  long mBlocks = 0;
  long mHostCalls = 0; // dispatcher and parameter calls of the three host threads
  // The audio thread's waits for the lock (wall-clock time), entries that found it held by
  // another thread.
  DurationHistogram mAudioWaits;
  // The same waits in the processor time the holder spent holding the lock meanwhile: what
  // the audio thread waited for, without the time the machine gave neither thread.
  DurationHistogram mAudioWaitsInHolderTime;
  long mHoldsAheadOfAudio = 0; // other threads' holds begun while the audio thread waited
  long mBlocksOverBudget = 0; // paced: blocks that took longer than their own duration
  double mLongestBlockMs = 0.0;
  ThreadCounts mAudioCounts; // heap calls and system calls on the audio thread
  // The other threads' holds of the lock in their own processor time, by host call. Its
  // high percentiles show the work a call does under the lock; the longest holds also
  // take whatever the machine took from the holder (a virtual machine's stolen time).
  struct CallHolds
  {
    std::string mCall;
    DurationHistogram mHolds;
    long mHeapCalls = 0; // made while holding: work (parsing, text, copies) done under the lock
  };
  std::vector<CallHolds> mHolds;
  long mHoldsThatBlocked = 0; // holds during which the holder blocked (waited for something)
  // What the host was asked wrongly.
  long mHostCallsUnderLock = 0;
  long mTimeRequestsOutsideProcess = 0;
};

// Opens an effect through entry; lock is its plug-in lock (for the watch), or null when the
// plug-in is in a library that does not show it.
HammerResult RunHostHammer(VstPluginEntryProc entry, WDL_Mutex* (*lockOf)(AEffect* effect),
                           const HammerOptions& options);
