// The sequencer clock: step lengths from tempo, division and swing, the step boundaries,
// and host following.
//
// Threads: ProcessSamples, AdvanceStep and FollowHost run on the audio thread under the
// plug-in lock; UpdateTiming and SyncPosition also run from transport commands and
// parameter changes on the GUI thread and take the same (re-entrant) lock.

#include "engine/Gantrix.h"
#include "engine/sequencer/ClockCount.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Quarter notes per step, by the "Division" value ("4/1" .. "1/64").
constexpr double kDivisionFactors[kNumDivisions] = {
  16.0, 12.0, 8.0,  6.0,         4.0, 3.0,    2.0,         1.5,   4.0 / 3.0, 1.0,
  0.75, 2.0 / 3.0, 0.5, 0.375, 1.0 / 3.0, 0.25, 0.1875, 1.0 / 6.0, 0.125,     0.0625};

constexpr double kSecondsPerMinute = 60.0;
// A host start is placed on the nearest 1/24 quarter note.
constexpr double kHostStartGrid = 24.0;
// Below every host position, so the first block after a host start re-anchors the clock.
constexpr double kNoHostPosition = -1000000.0;
// Boundaries one sample can pass: one, or two when the catch-up lands exactly on the
// clock. The bound keeps degenerate timing from looping.
constexpr int kMaxBoundaryPasses = 4;
// Clock positions from 2^52 samples on (some 3000 years at 44.1 kHz) no longer move by one
// sample: a host position that far out, or not a number, is no usable position.
constexpr double kMaxClockPosition = 4503599627370496.0;
// Where the clock waits without a usable host position: below every boundary, where no step
// fires, also while it counts the block's samples.
constexpr double kNoClockPosition = -std::numeric_limits<double>::infinity();

} // namespace

double Gantrix::SaneClockTempo(double tempo)
{
  if (!(tempo > 0.0)) // also not a number
    return kDefaultClockTempo;
  return tempo > kMaxClockTempo ? kMaxClockTempo : tempo;
}

double Gantrix::GetTempo() const
{
  return RoundToThousandths(mClockTempo);
}

void Gantrix::UpdateTiming()
{
  WDL_MutexLock lock(GetMutex());
  const double oldSamplesPerBeat = mSamplesPerBeat;
  mClockTempo = SaneClockTempo(mClockTempo);
  mSamplesPerBeat = kSecondsPerMinute / mClockTempo * GetSampleRate();
  mStepLength = mSamplesPerBeat * kDivisionFactors[mDivision];
  mPairLength = 2.0 * mStepLength;
  mPhaseLength[0] = mPairLength * mSwing;
  mPhaseLength[1] = mPairLength - mPhaseLength[0];
  // Without Sync the boundaries already placed stay: the running step ends where it was
  // planned. Following the host, the positions are beats x samples per beat: they move with
  // the new length of a beat and keep their place on the host's grid (a tempo change, a
  // reset at another rate), so no step fires early, late or twice.
  if (mSync && mHostPlaying)
    RescaleClock(oldSamplesPerBeat);
}

void Gantrix::SyncPosition(bool restart)
{
  WDL_MutexLock lock(GetMutex());
  if (mSync)
  {
    // A negative host position holds the clock below 0, where no step fires.
    mClockPos = mTimeInfo.mSamplePos >= 0.0 ? mSamplesPerBeat * mTimeInfo.mPPQPos : mTimeInfo.mSamplePos;
    if (!(std::fabs(mClockPos) < kMaxClockPosition))
      mClockPos = kNoClockPosition;
    if (restart)
      QuantizePosition();
    return;
  }
  mClockPos = 0.0;
  mPhaseStart[mNextPhase] = 0.0;
  mPhaseStart[mCurrentPhase] = mPhaseLength[mNextPhase];
}

void Gantrix::QuantizePosition()
{
  double gridLine = 0.0;
  if (mClockPos > 0.0 && mStepLength > 0.0)
    gridLine = std::floor(mClockPos / mStepLength) * mStepLength;
  mPhaseStart[mNextPhase] = gridLine;
  mPhaseStart[mCurrentPhase] = gridLine + mPhaseLength[mNextPhase];
}

void Gantrix::RescaleClock(double oldSamplesPerBeat)
{
  if (!(oldSamplesPerBeat > 0.0) || !(mSamplesPerBeat > 0.0) || oldSamplesPerBeat == mSamplesPerBeat)
    return;
  const double ratio = mSamplesPerBeat / oldSamplesPerBeat;
  mClockPos *= ratio;
  mPhaseStart[0] *= ratio;
  mPhaseStart[1] *= ratio;
}

void Gantrix::AdvanceStep(int offset)
{
  bool fire = false;
  for (int pass = 0; pass < kMaxBoundaryPasses && mClockPos >= mPhaseStart[mNextPhase]; ++pass)
  {
    // Without a usable step length (no sample rate yet) there is no grid to follow.
    if (!(mPairLength > 0.0))
      return;

    double& nextStart = mPhaseStart[mNextPhase];
    if (mRealign)
    {
      // The first boundary after a start in the second half of a grid cell moves the grid
      // on by one step, so that first step is never shorter than half a step.
      const double cells = mClockPos / mStepLength;
      if (cells - std::floor(cells) >= 0.5)
        nextStart += mStepLength;
      mRealign = false;
    }
    double& followingStart = mPhaseStart[mCurrentPhase];
    followingStart = nextStart + mPhaseLength[mNextPhase];
    nextStart += mPairLength;
    // After a far jump of the position both boundaries lie behind the clock: move them on
    // by whole pairs at once (not one by one, and not one step per sample either), so one
    // step fires for the jump and the next waits for its place on the grid.
    if (mClockPos > nextStart)
    {
      nextStart += std::floor((mClockPos - nextStart) / mPairLength) * mPairLength;
      if (mClockPos > nextStart)
        nextStart += mPairLength;
    }
    if (mClockPos >= followingStart)
    {
      followingStart += std::floor((mClockPos - followingStart) / mPairLength) * mPairLength;
      if (mClockPos >= followingStart)
        followingStart += mPairLength;
    }
    fire = mClockPos >= 0.0;
  }
  // One step however many boundaries were passed.
  if (fire)
    NextStep(offset);
}

void Gantrix::FollowHost()
{
  GetTime(&mTimeInfo);
  const double tempo = SaneClockTempo(RoundToThousandths(mTimeInfo.mTempo));
  const bool tempoChanged = tempo != mClockTempo;
  mClockTempo = tempo;

  if (mTimeInfo.mTransportIsRunning && !mHostPlaying)
  {
    mTimeInfo.mPPQPos = std::round(mTimeInfo.mPPQPos * kHostStartGrid) / kHostStartGrid;
    mHostPlaying = true;
    // With "Note->Play" on, the host start only arms following; a note starts playback.
    if (!mNoteToPlay)
      Start();
    mLastHostPPQ = kNoHostPosition;
  }
  else if (!mTimeInfo.mTransportIsRunning && mHostPlaying)
  {
    mHostPlaying = false;
    Stop();
  }

  const double hostPPQ = mTimeInfo.mPPQPos;
  if (mHostPlaying)
  {
    if (tempoChanged)
      UpdateTiming();
    if (mLastHostPPQ > hostPPQ)
    {
      // The host jumped back (a loop): the sequence starts again.
      Rewind();
      QuantizePosition();
    }
    else if (hostPPQ > mLastHostPPQ)
    {
      SyncPosition(false);
    }
  }
  mLastHostPPQ = hostPPQ;
}

int Gantrix::ProcessSamples(int count, int start)
{
  // Sample by sample in effect: the clock jumps from one sample where something happens (a
  // step boundary, a note-on due, a gate running out, the preview ending) to the next, and
  // counts and gates move on by the samples in between at once.
  int end = start + count;
  int i = start;
  while (i < end)
  {
    if (!mPlaying)
    {
      // Stopped: only the countdown of a recorded step's preview note runs; when it runs
      // out, everything is silenced.
      if (mPreviewCountdown < 0)
        return end - start;
      if (mPreviewCountdown >= end - i)
      {
        mPreviewCountdown -= end - i;
        return end - start;
      }
      i += mPreviewCountdown;
      mPreviewCountdown = -1;
      RunDueControlTicks(i);
      mSendOffset = i;
      AllNotesOff();
      ++i;
      continue;
    }

    // Quiet samples: no note-on due, no gate running out, no boundary reached.
    int quiet = end - i;
    quiet = std::min(quiet, mNote.QuietSamples());
    quiet = std::min(quiet, mOverlapNote.QuietSamples());
    const ClockRun run = CountBelowBoundary(mClockPos, mPhaseStart[mNextPhase], quiet);
    mClockPos = run.mPosition;
    mNote.CountDown(run.mSamples);
    mOverlapNote.CountDown(run.mSamples);
    i += run.mSamples;
    if (i >= end)
      break;

    // The sample where something happens. The synthesizer first hears the control ticks
    // that began before it.
    RunDueControlTicks(i);
    mSendOffset = i;
    mClockPos += 1.0;
    AdvanceStep(i);
    ServicePendingNotes(i);
    ++i;
    // Sounding from this sample of a span on: its audio begins with the control tick the
    // sample is in.
    if (IsSounding())
      end = std::min(end, mNextSpanTick);
  }
  return end - start;
}

void Gantrix::RunDueControlTicks(int offset)
{
  if (offset < mNextSpanTick)
    return;
  const int due = (offset - mNextSpanTick) / mTickLength + 1;
  mInternalSynth.ControlTicks(due);
  mNextSpanTick += due * mTickLength;
}
