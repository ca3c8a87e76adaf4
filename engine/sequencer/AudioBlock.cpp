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
// Room for the incoming MIDI of a block however the host bunches it: never less than
// kMinMidiQueueSize messages, else two per frame. Beyond that messages are dropped and
// counted, never made room for on the audio thread.
constexpr int kMinMidiQueueSize = 4096;
constexpr int kMidiQueueMessagesPerFrame = 2;

int MidiQueueSize(int blockSize)
{
  return std::max(kMinMidiQueueSize, kMidiQueueMessagesPerFrame * std::max(blockSize, 0));
}
constexpr int kIdleCallsPerSecond = 50;

} // namespace

void Synth::Reset()
{
  WDL_MutexLock lock(GetMutex());
  mMidiQueue.Resize(MidiQueueSize(GetBlockSize()));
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
  mThruQueue.Resize(MidiQueueSize(GetBlockSize()));

  if (IdleFromAudio())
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

  // Before the first reset, or at a rate below one sample per control tick, there is no
  // tick to cut the block at and no render buffer: the block stays silent.
  if (mTickLength <= 0 || !mRenderBuffer || mRenderBufferLength < mTickLength)
  {
    std::fill_n(outputs[0], nFrames, 0.0);
    std::fill_n(outputs[1], nFrames, 0.0);
    return;
  }

  if (IdleFromAudio())
  {
    // The editor refresh: every mIdleInterval samples, rounded up to whole blocks.
    mIdleCountdown -= nFrames;
    if (mIdleCountdown <= 0)
    {
      OnIdle();
      mIdleCountdown = mIdleInterval;
    }
  }

  if (mHostTempoDue)
  {
    // "Sync" went on since the last block, where the host could not be asked.
    mHostTempoDue = false;
    if (mSync)
      TakeHostTempo();
  }
  if (mSync)
    FollowHost();

  // A caller that can do without silent outputs gets none written until something sounds.
  mUnwrittenSilenceFrom = MaySkipSilentOutputs() ? 0 : -1;
  int position = 0;
  while (position < nFrames)
  {
    if (IsSounding() || !mMidiQueue.Empty() || !mThruQueue.Empty())
    {
      // One sub-block per control tick: the synthesizer renders tick by tick, and queued
      // MIDI is handled at the start of the tick it falls in.
      const SubBlock sub = NextSubBlock(mTickLength, mTickRemaining, nFrames - position);
      if (sub.mTickBegins)
        mInternalSynth.ControlTick();
      mSendOffset = position;
      ProcessMidiQueue(sub.mLength);
      ProcessSamples(sub.mLength, position);
      WriteOutputs(outputs, position, position + sub.mLength);
      position += sub.mLength;
      continue;
    }

    // Nothing sounds and no MIDI waits: the rest of the block runs as one span. Its control
    // ticks run when the clock reaches a sample where something happens, and at the end;
    // what they do depends only on the order of ticks and notes, which stays the same.
    mNextSpanTick = position + mTickRemaining;
    const int end = position + ProcessSamples(nFrames - position, position);
    RunDueControlTicks(end - 1);
    // Sounding since a sample of the span: the control tick that happened in is rendered
    // from its start, as tick by tick; the samples before it stay silent.
    const int renderFrom = IsSounding() ? std::max(position, mNextSpanTick - mTickLength) : end;
    mTickRemaining = mNextSpanTick - end;
    mNextSpanTick = kNoSpanTick;
    WriteSilence(outputs, position, renderFrom);
    WriteOutputs(outputs, renderFrom, end);
    position = end;
  }
  mSendOffset = 0;
  if (mUnwrittenSilenceFrom >= 0)
    SkipSilentOutputs();
  mUnwrittenSilenceFrom = -1;
}

void Gantrix::WriteSilence(double** outputs, int start, int end)
{
  if (end <= start || mUnwrittenSilenceFrom >= 0)
    return;
  std::fill(outputs[0] + start, outputs[0] + end, 0.0);
  std::fill(outputs[1] + start, outputs[1] + end, 0.0);
}

void Gantrix::WriteOutputs(double** outputs, int start, int end)
{
  const int n = end - start;
  if (n <= 0)
    return;
  if (!IsSounding())
  {
    // What Render would write: zeros, and nothing in the synthesizer changes.
    WriteSilence(outputs, start, end);
    return;
  }
  if (mUnwrittenSilenceFrom >= 0)
  {
    // Something may sound from here on: the silence before it is written after all.
    const int silentFrom = mUnwrittenSilenceFrom;
    mUnwrittenSilenceFrom = -1;
    WriteSilence(outputs, silentFrom, start);
  }
  double* left = outputs[0] + start;
  double* right = outputs[1] + start;
  mInternalSynth.Render(mRenderBuffer, n);
  for (int i = 0; i < n; ++i)
  {
    left[i] = mRenderBuffer[i] * mPanGainL;
    right[i] = mRenderBuffer[i] * mPanGainR;
  }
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
