// The VST2 form's audio thread: the process calls' blocks, the host's time fetched once per
// block, and MIDI in and out of the host's event lists.

#include "IPlugVST.h"

#include <algorithm>

#include "kit/form/SampleConversion.h"

namespace {

// The time fields the sequencer follows.
constexpr VstIntPtr kWantedTimeFields = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid |
                                        kVstTimeSigValid;

// The host's time record in the plug-in's terms, with the fields the host gave.
void SetBlockTime(const VstTimeInfo& info, BlockTimeInfo* blockTime)
{
  const VstInt32 flags = info.flags;
  ITimeInfo time;
  unsigned given = 0;
  time.mSamplePos = info.samplePos;
  time.mTempo = info.tempo;
  time.mPPQPos = info.ppqPos;
  time.mLastBar = info.barStartPos;
  time.mCycleStart = info.cycleStartPos;
  time.mCycleEnd = info.cycleEndPos;
  time.mNumerator = info.timeSigNumerator;
  time.mDenominator = info.timeSigDenominator;
  time.mTransportIsRunning = (flags & kVstTransportPlaying) != 0;
  time.mTransportLoopEnabled = (flags & kVstTransportCycleActive) != 0;
  if (flags & kVstTempoValid)
    given |= BlockTimeInfo::kTempo;
  if (flags & kVstPpqPosValid)
    given |= BlockTimeInfo::kPPQPos;
  if (flags & kVstBarsValid)
    given |= BlockTimeInfo::kLastBar;
  if (flags & kVstCyclePosValid)
    given |= BlockTimeInfo::kCycle;
  if (flags & kVstTimeSigValid)
    given |= BlockTimeInfo::kTimeSignature;
  blockTime->Set(time, given);
}

} // namespace

// ---- Audio. ----

void IPlugVST::PrepareScratch()
{
  mScratch.Prepare(mPlug->GetBlockSize(), mPlug->GetMutex());
}

void IPlugVST::FetchBlockTime()
{
  const auto* info = reinterpret_cast<const VstTimeInfo*>(CallHost(kHostGetTime, 0, kWantedTimeFields));
  if (info)
    SetBlockTime(*info, &mBlockTime);
  else
    mBlockTime.Clear();
}

void IPlugVST::ProcessFloat(float** outputs, int frames, bool accumulate)
{
  if (!outputs || !outputs[0] || !outputs[1])
    return;
  FetchBlockTime();
  {
    // The scratch buffers are used and replaced (PrepareScratch) only under the lock.
    WDL_AudioMutexLock lock(mPlug->GetMutex());
    if (frames > mScratch.Frames())
    {
      // Larger than the announced block size: silence rather than allocate here.
      ++mOversizeBlocks;
      if (!accumulate)
        for (int channel = 0; channel < 2; ++channel)
          std::fill_n(outputs[channel], frames, 0.0f);
      return;
    }
    // The inputs are zero since the scratch was made, and nothing writes them.
    double** doubles = mScratch.Outputs();
    // A silent block is written as float zeros at once, never as doubles first.
    const bool silent = RunBlock(mScratch.Inputs(), doubles, frames, true);
    for (int channel = 0; channel < 2; ++channel)
    {
      if (!silent)
        DoublesToFloats(doubles[channel], outputs[channel], frames, accumulate);
      else if (!accumulate)
        std::fill_n(outputs[channel], frames, 0.0f);
    }
  }
  DeliverBlockMidi();
  mNotifier.DeliverLocked();
}

void IPlugVST::ProcessDouble(double** inputs, double** outputs, int frames)
{
  FetchBlockTime();
  {
    WDL_AudioMutexLock lock(mPlug->GetMutex());
    RunBlock(inputs, outputs, frames, false);
  }
  DeliverBlockMidi();
  mNotifier.DeliverLocked();
}

bool IPlugVST::RunBlock(double** inputs, double** outputs, int frames, bool maySkipSilence)
{
  mMidiOut.BeginBlock(frames);
  mInProcess = true;
  bool silent = false;
  if (maySkipSilence)
    silent = mPlug->ProcessOrSkipSilenceUnderLock(inputs, outputs, frames);
  else
    mPlug->LockMutexAndProcessDoubleReplacing(inputs, outputs, frames);
  mInProcess = false;
  mMidiOut.EndBlock();
  return silent;
}

// The block's messages are touched only by the audio thread once the block ran: they go to
// the host without the lock, so that the host may call into the plug-in from other threads
// meanwhile.
void IPlugVST::DeliverBlockMidi()
{
  const std::span<const IMidiMsg> messages = mMidiOut.SortedBlock();
  if (messages.empty())
    return;
  for (size_t i = 0; i < messages.size(); ++i)
  {
    const IMidiMsg& msg = messages[i];
    VstMidiEvent& event = mBlockEvents[i];
    event = VstMidiEvent{};
    event.type = kVstMidiType;
    event.byteSize = sizeof(VstMidiEvent);
    event.deltaFrames = msg.mOffset;
    event.midiData[0] = static_cast<char>(msg.mStatus);
    event.midiData[1] = static_cast<char>(msg.mData1);
    event.midiData[2] = static_cast<char>(msg.mData2);
  }
  mBlockEventList.numEvents = static_cast<VstInt32>(messages.size());
  CallHost(kHostProcessEvents, 0, 0, mBlockEventList.AsVstEvents());
  mBlockEventList.numEvents = 0;
}

// ---- MIDI. ----

bool IPlugVST::SendMidiMsg(const IMidiMsg& msg)
{
  WDL_MutexLock lock(mPlug->GetMutex());
  return mMidiOut.Add(msg);
}

void IPlugVST::ProcessHostEvents(const VstEvents* events)
{
  if (!events || events->numEvents <= 0)
    return;
  // The host's audio thread, normally: it goes ahead of other threads.
  WDL_AudioMutexLock lock(mPlug->GetMutex());
  const int lastOffset = std::max(mPlug->GetBlockSize() - 1, 0);
  // The list is as long as its count says, past the declared array length.
  VstEvent* const* list = events->events;
  for (VstInt32 i = 0; i < events->numEvents; ++i)
  {
    const VstEvent* event = list[i];
    if (!event || event->type != kVstMidiType)
      continue; // SysEx and unknown kinds are not used
    const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
    const auto status = static_cast<uint8_t>(midi->midiData[0]);
    if (status < 0x80)
      continue; // running status or garbage: no message to build
    IMidiMsg msg(std::clamp(static_cast<int>(midi->deltaFrames), 0, lastOffset), status,
                 static_cast<uint8_t>(midi->midiData[1] & 0x7F), static_cast<uint8_t>(midi->midiData[2] & 0x7F));
    mPlug->ProcessMidiMsg(&msg);
  }
}

int IPlugVST::GetDroppedMidiOutCount()
{
  WDL_MutexLock lock(mPlug->GetMutex());
  return mMidiOut.Dropped();
}
