// Audio block processing: control ticks, queued MIDI, the clock and the synthesizer, and
// the preparation that depends on sample rate and block size.
//
// Threads: ProcessDoubleReplacing runs on the audio thread with the plug-in lock held by
// the kit; Reset on the thread that configures audio; PresetsChangedByHost on whatever
// thread loads a program. All of them under the plug-in lock.

#include "engine/Gantrix.h"

#include <algorithm>
#include <cstdlib>

#include "engine/sequencer/ControlTicks.h"
#include "kit/base/NumberText.h"

namespace {

constexpr int kTicksPerSecond = 1000;
constexpr int kIdleCallsPerSecond = 50;

} // namespace

void Synth::Reset()
{
  WDL_MutexLock lock(GetMutex());
  mMidiQueue.Resize(GetBlockSize());
  ClearHeldNotes();
  mLearnArmed = false;
  // The rate is truncated first; a rate that is not a number gives 0 (no processing).
  mTickLength = NumberText::TruncToInt(GetSampleRate()) / kTicksPerSecond;
  mTickRemaining = 0;
}

void Gantrix::Reset()
{
  WDL_MutexLock lock(GetMutex());
  Synth::Reset();

  if constexpr (kStandaloneBuild)
  {
    mIdleInterval = NumberText::TruncToInt(GetSampleRate() / kIdleCallsPerSecond);
    mIdleCountdown = 0; // the next block refreshes the editor
  }

  if (mRenderBufferLength != mTickLength)
  {
    std::free(mRenderBuffer);
    mRenderBuffer = nullptr;
    mRenderBufferLength = -1;
    if (mTickLength > 0)
    {
      mRenderBuffer = static_cast<double*>(std::malloc(sizeof(double) * static_cast<size_t>(mTickLength)));
      if (mRenderBuffer)
        mRenderBufferLength = mTickLength;
    }
  }

  mInternalSynth.SetSampleRate(GetSampleRate());
  // After a reset the current step plays again at the next boundary.
  mHoldFirstStep = true;
  mClockTempo = kDefaultClockTempo;
  UpdateTiming();
  mPanGainL = mPanGainR = kCenterPanGain;
}

void Gantrix::ProcessDoubleReplacing(double** /*inputs*/, double** outputs, int nFrames)
{
  if (!outputs || !outputs[0] || !outputs[1] || nFrames < 0)
    return;
  double* left = outputs[0];
  double* right = outputs[1];
  std::fill_n(left, nFrames, 0.0);
  std::fill_n(right, nFrames, 0.0);

  // Before the first reset, or at a rate below one sample per control tick, there is no
  // tick to cut the block at and no render buffer: the block stays silent.
  if (mTickLength <= 0 || !mRenderBuffer || mRenderBufferLength < mTickLength)
    return;

  if constexpr (kStandaloneBuild)
  {
    // The editor refresh: every mIdleInterval samples, rounded up to whole blocks.
    mIdleCountdown -= nFrames;
    if (mIdleCountdown <= 0)
    {
      OnIdle();
      mIdleCountdown = mIdleInterval;
    }
  }

  if (mSync)
    FollowHost();

  int remaining = nFrames;
  int position = 0;
  while (remaining > 0)
  {
    const SubBlock sub = NextSubBlock(mTickLength, mTickRemaining, remaining);
    if (sub.mTickBegins)
      mInternalSynth.ControlTick();

    // Queued MIDI due within the sub-block is handled before its first sample.
    mSendOffset = position;
    ProcessMidiQueue(sub.mLength);
    ProcessSamples(sub.mLength, position);

    if (mSynthOn)
    {
      mInternalSynth.Render(mRenderBuffer, sub.mLength);
      for (int i = 0; i < sub.mLength; ++i)
      {
        left[position + i] = mRenderBuffer[i] * mPanGainL;
        right[position + i] = mRenderBuffer[i] * mPanGainR;
      }
    }
    remaining -= sub.mLength;
    position += sub.mLength;
  }
  mSendOffset = 0;
}

void Gantrix::PresetsChangedByHost()
{
  WDL_MutexLock lock(GetMutex());
  mCurrentStep = 0;
  mTransposeNote = mPivotKey;
  // A program load during playback restarts the sequence at its first step.
  if (mPlaying || mRecording)
  {
    RebuildChain();
    Rewind();
  }
  mRecording = false;
  mPanGainL = mPanGainR = kCenterPanGain;
  RedrawParamControls();
}
