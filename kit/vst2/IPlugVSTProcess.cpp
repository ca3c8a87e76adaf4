// The VST2 wrapper's audio thread: the process calls' blocks, the host's time fetched once
// per block, and MIDI in and out of the host's event lists.

#include "IPlugVST.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "kit/vst2/SampleConversion.h"

namespace {

// The time fields the sequencer follows.
constexpr VstIntPtr kWantedTimeFields = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid |
                                        kVstTimeSigValid;

} // namespace

// ---- Audio. ----

void IPlugVST::PrepareScratch()
{
  const int frames = GetBlockSize();
  if (frames <= mScratchFrames)
    return;
  constexpr int kScratchChannels = 4;
  auto* scratch = static_cast<double*>(std::calloc(static_cast<size_t>(frames) * kScratchChannels, sizeof(double)));
  if (!scratch)
  {
    std::fprintf(stderr, "IPlugVST::PrepareScratch: no memory for blocks of %d frames\n", frames);
    return;
  }
  WDL_MutexLock lock(GetMutex());
  std::free(mScratch);
  mScratch = scratch;
  mScratchFrames = frames;
}

void IPlugVST::FetchBlockTime()
{
  const auto* info = reinterpret_cast<const VstTimeInfo*>(CallHost(kHostGetTime, 0, kWantedTimeFields));
  mBlockTimeValid = info != nullptr;
  if (info)
    mBlockTimeInfo = *info;
}

void IPlugVST::ProcessFloat(float** outputs, int frames, bool accumulate)
{
  if (!outputs || !outputs[0] || !outputs[1])
    return;
  FetchBlockTime();
  {
    // The scratch buffers are used and replaced (PrepareScratch) only under the lock.
    WDL_AudioMutexLock lock(GetMutex());
    if (frames > mScratchFrames)
    {
      // Larger than the announced block size: silence rather than allocate here.
      ++mOversizeBlocks;
      if (!accumulate)
        for (int channel = 0; channel < 2; ++channel)
          std::fill_n(outputs[channel], frames, 0.0f);
      return;
    }
    // The inputs are zero since the scratch was made, and nothing writes them.
    double* inputs[2] = {mScratch, mScratch + mScratchFrames};
    double* doubles[2] = {mScratch + 2 * mScratchFrames, mScratch + 3 * mScratchFrames};
    // A silent block is written as float zeros at once, never as doubles first.
    const bool silent = RunBlock(inputs, doubles, frames, true);
    for (int channel = 0; channel < 2; ++channel)
    {
      if (!silent)
        DoublesToFloats(doubles[channel], outputs[channel], frames, accumulate);
      else if (!accumulate)
        std::fill_n(outputs[channel], frames, 0.0f);
    }
  }
  DeliverBlockMidi();
  DeliverLockedNotifications();
}

void IPlugVST::ProcessDouble(double** inputs, double** outputs, int frames)
{
  FetchBlockTime();
  {
    WDL_AudioMutexLock lock(GetMutex());
    RunBlock(inputs, outputs, frames, false);
  }
  DeliverBlockMidi();
  DeliverLockedNotifications();
}

bool IPlugVST::RunBlock(double** inputs, double** outputs, int frames, bool maySkipSilence)
{
  BeginBlock(frames);
  bool silent = false;
  if (maySkipSilence)
    silent = ProcessOrSkipSilenceUnderLock(inputs, outputs, frames);
  else
    LockMutexAndProcessDoubleReplacing(inputs, outputs, frames);
  mInProcess = false;
  return silent;
}

void IPlugVST::BeginBlock(int frames)
{
  // Messages sent between blocks open this block at offset 0, in the order they were sent.
  const int carried = std::min(mNumPending, kMaxBlockMidiOut);
  for (int i = 0; i < carried; ++i)
    mBlockEvents[i] = mPendingEvents[i];
  mNumPending = 0;
  mBlockEventList.numEvents = carried;
  mBlockFrames = frames;
  mInProcess = true;
}

// The block's list is touched only by the audio thread once the block ran: it goes to the
// host without the lock, so that the host may call into the plug-in from other threads
// meanwhile.
void IPlugVST::DeliverBlockMidi()
{
  const int count = mBlockEventList.numEvents;
  if (count == 0)
    return;
  // Stable insertion sort by offset (no allocation; the list is nearly sorted already):
  // messages at one offset keep the order the engine sent them in.
  VstEvent** events = mBlockEventList.events;
  for (int i = 1; i < count; ++i)
  {
    VstEvent* event = events[i];
    int j = i;
    while (j > 0 && events[j - 1]->deltaFrames > event->deltaFrames)
    {
      events[j] = events[j - 1];
      --j;
    }
    events[j] = event;
  }
  CallHost(kHostProcessEvents, 0, 0, mBlockEventList.AsVstEvents());
  // Put the pointers back in storage order for the next block.
  for (int i = 0; i < count; ++i)
    events[i] = reinterpret_cast<VstEvent*>(&mBlockEvents[i]);
  mBlockEventList.numEvents = 0;
}

// ---- MIDI. ----

bool IPlugVST::SendMidiMsg(IMidiMsg* msg)
{
  if (!msg)
    return false;
  NotifyMidiOutput(*msg);

  VstMidiEvent event{};
  event.type = kVstMidiType;
  event.byteSize = sizeof(VstMidiEvent);
  event.midiData[0] = static_cast<char>(msg->mStatus);
  event.midiData[1] = static_cast<char>(msg->mData1);
  event.midiData[2] = static_cast<char>(msg->mData2);

  WDL_MutexLock lock(GetMutex());
  if (mInProcess)
  {
    if (mBlockEventList.numEvents >= kMaxBlockMidiOut)
    {
      ++mDroppedMidiOut;
      return false;
    }
    // Offsets stay inside the block the host hands us.
    event.deltaFrames = std::clamp(msg->mOffset, 0, std::max(mBlockFrames - 1, 0));
    mBlockEvents[mBlockEventList.numEvents++] = event;
    return true;
  }
  if (mNumPending >= kMaxPendingMidiOut)
  {
    ++mDroppedMidiOut;
    return false;
  }
  event.deltaFrames = 0;
  mPendingEvents[mNumPending++] = event;
  return true;
}

void IPlugVST::ProcessHostEvents(const VstEvents* events)
{
  if (!events || events->numEvents <= 0)
    return;
  // The host's audio thread, normally: it goes ahead of other threads.
  WDL_AudioMutexLock lock(GetMutex());
  const int lastOffset = std::max(GetBlockSize() - 1, 0);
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
    ProcessMidiMsg(&msg);
  }
}

int IPlugVST::GetDroppedMidiOutCount()
{
  WDL_MutexLock lock(GetMutex());
  return mDroppedMidiOut;
}

