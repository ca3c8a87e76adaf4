#pragma once
// A host that hammers the plug-in from three threads while a fourth processes audio: one
// thread gets and sets bank and program chunks, one changes, reads and renames programs, one
// sets and reads parameters and their texts. A watch on the plug-in's lock measures what the
// audio thread waited for it and how long the other threads held it (in their own processor
// time, so that a holder the scheduler put aside does not count as holding work).
//
// Threads: Run starts and joins its threads; the result is read afterwards.

#include <string>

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
};

struct HammerResult
{
  bool mOpened = false;
  long mBlocks = 0;
  long mHostCalls = 0;          // dispatcher and parameter calls of the three host threads
  // The audio thread and the lock.
  long mAudioWaits = 0;         // entries that found the lock held by another thread
  double mLongestWaitUs = 0.0;  // wall-clock time of the longest
  double mTotalWaitMs = 0.0;
  long mBlocksOverBudget = 0;   // paced: blocks that took longer than their own duration
  double mLongestBlockMs = 0.0;
  ThreadCounts mAudioCounts;    // heap calls and system calls on the audio thread
  // The other threads' holds of the lock.
  double mLongestHoldUs = 0.0;  // processor time of the longest hold
  std::string mLongestHoldCall; // the host call it was part of
  long mHoldsThatBlocked = 0;   // holds during which the holder blocked (waited for something)
  // What the host was asked wrongly.
  long mHostCallsUnderLock = 0;
  long mTimeRequestsOutsideProcess = 0;
};

// Opens an effect through entry; lock is its plug-in lock (for the watch), or null when the
// plug-in is in a library that does not show it.
HammerResult RunHostHammer(VstPluginEntryProc entry, WDL_Mutex* (*lockOf)(AEffect* effect),
                           const HammerOptions& options);
