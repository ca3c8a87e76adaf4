#pragma once
// The transport a test host reports through its time information, and how a block moves it
// on. Shared by the test host and the allocation-free host of the real-time tests: nothing
// here allocates, waits or locks.

#include <cstdint>

#include "kit/vst2/VstAbi.h"

struct VstHostTransport
{
  double mTempo = 120.0;
  bool mPlaying = false;
  double mPPQPos = 0.0;
  bool mCycleActive = false;
  double mCycleStart = 0.0; // quarter notes
  double mCycleEnd = 0.0;
  int mNumerator = 4;
  int mDenominator = 4;
  bool mAnswerTimeRequests = true; // false: the host returns no time information
};

// The time information of a block starting at samplePos; changed: the position jumped.
inline void FillTimeInfo(VstTimeInfo& info, const VstHostTransport& transport, int64_t samplePos, double sampleRate,
                         bool changed)
{
  info = VstTimeInfo{};
  info.samplePos = static_cast<double>(samplePos);
  info.sampleRate = sampleRate;
  info.ppqPos = transport.mPPQPos;
  info.tempo = transport.mTempo;
  const double beatsPerBar = transport.mNumerator * 4.0 / transport.mDenominator;
  info.barStartPos =
    beatsPerBar > 0.0 ? static_cast<double>(static_cast<int64_t>(transport.mPPQPos / beatsPerBar)) * beatsPerBar : 0.0;
  info.cycleStartPos = transport.mCycleStart;
  info.cycleEndPos = transport.mCycleEnd;
  info.timeSigNumerator = transport.mNumerator;
  info.timeSigDenominator = transport.mDenominator;
  info.flags = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid | kVstTimeSigValid;
  if (transport.mPlaying)
    info.flags |= kVstTransportPlaying;
  if (transport.mCycleActive)
    info.flags |= kVstTransportCycleActive;
  if (changed)
    info.flags |= kVstTransportChanged;
}

// Moves a running transport on by a block; true when it wrapped at the cycle's end (a jump
// the next block reports).
inline bool AdvanceTransport(VstHostTransport& transport, int frames, double sampleRate)
{
  if (!transport.mPlaying)
    return false;
  transport.mPPQPos += frames / sampleRate * transport.mTempo / 60.0;
  const double cycleLength = transport.mCycleEnd - transport.mCycleStart;
  if (transport.mCycleActive && cycleLength > 0.0 && transport.mPPQPos >= transport.mCycleEnd)
  {
    transport.mPPQPos -= cycleLength;
    return true;
  }
  return false;
}
