/*
 * Hosts one VST2 effect so that its audio thread can be measured. The constructor points each slot
 * of the event list at a preallocated MIDI event and sizes the sample buffers, so ProcessBlock
 * never allocates. Calls must come in order: Open before anything that dispatches, then Start,
 * then ProcessBlock. The static Callback finds the host through the effect's user field, or
 * through the thread-local tOpening while Open is still running. The thread-local tInProcess marks
 * the process call itself, so that time requests made anywhere else can be counted.
 */
#include "RealtimeHost.h"

#include <algorithm>

#include "HeapCalls.h"
#include "kit/base/WDL_Mutex.h"

namespace {

// The host being opened on this thread: the plug-in may call back before its record is
// handed over.
thread_local RealtimeHost* tOpening = nullptr;
// Whether this thread is inside a process call.
thread_local bool tInProcess = false;

} // namespace

// Each of the four kMaxBlock regions in mFloats and mDoubles is one channel: inputs 0 and 1, then
// outputs 2 and 3.
RealtimeHost::RealtimeHost()
  : mEvents(kMaxEvents), mFloats(4 * static_cast<size_t>(kMaxBlock)), mDoubles(4 * static_cast<size_t>(kMaxBlock))
{
  // Every list slot points for good at its event in mEvents, so QueueMidi only fills events and
  // the count; mEvents must never be resized.
  for (int i = 0; i < kMaxEvents; ++i)
    mEventList.events[i] = reinterpret_cast<VstEvent*>(&mEvents[static_cast<size_t>(i)]);
}

RealtimeHost::~RealtimeHost()
{
  // Set only after a successful Open.
  if (mEffect)
    mEffect->dispatcher(mEffect, kEffClose, 0, 0, nullptr, 0.0f);
}

bool RealtimeHost::Open(VstPluginEntryProc entry)
{
  // Set before the entry call, so a callback the plug-in makes inside it, before user is set,
  // still finds this host; cleared afterwards.
  tOpening = this;
  AEffect* effect = entry ? entry(&RealtimeHost::Callback) : nullptr;
  tOpening = nullptr;
  // On failure mEffect stays null, so the destructor closes nothing.
  if (!effect || effect->magic != kEffectMagic)
    return false;
  mEffect = effect;
  mEffect->user = this;
  return true;
}

VstIntPtr RealtimeHost::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  // Requires a successful Open: mEffect is dereferenced unchecked.
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

void RealtimeHost::Start(double sampleRate, int blockSize)
{
  // Stored before the dispatches, so callbacks that ask for rate or block size during them get the
  // new values.
  mSampleRate = sampleRate;
  mBlockSize = blockSize;
  Dispatch(kEffOpen);
  Dispatch(kEffSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
  Dispatch(kEffSetBlockSize, 0, blockSize);
  Dispatch(kEffMainsChanged, 0, 1);
  Dispatch(kEffStartProcess);
}

void RealtimeHost::QueueMidi(int offset, uint8_t status, uint8_t data1, uint8_t data2)
{
  // A full list drops the message; the count goes back to zero only in ProcessBlock.
  if (mEventList.numEvents >= kMaxEvents)
    return;
  VstMidiEvent& event = mEvents[static_cast<size_t>(mEventList.numEvents++)];
  // Clears fields left over from an earlier block's use of this slot.
  event = VstMidiEvent{};
  event.type = kVstMidiType;
  event.byteSize = sizeof(VstMidiEvent);
  event.deltaFrames = offset;
  event.midiData[0] = static_cast<char>(status);
  event.midiData[1] = static_cast<char>(data1);
  event.midiData[2] = static_cast<char>(data2);
}

void RealtimeHost::Locate(double ppq)
{
  mTransport.mPPQPos = ppq;
  mTransportChanged = true;
}

void RealtimeHost::FillTimeInfo()
{
  ::FillTimeInfo(mTimeInfo, mTransport, mSamplePos, mSampleRate, mTransportChanged);
}

void RealtimeHost::ProcessBlock(int frames, bool doublePrecision)
{
  // For example, 10000 becomes 8192 and -5 becomes 0, so no buffer region is overrun.
  frames = std::clamp(frames, 0, kMaxBlock);
  // Filled before both processEvents and process, so a time request in either sees this block's
  // position.
  FillTimeInfo();
  if (mEventList.numEvents > 0)
  {
    Dispatch(kEffProcessEvents, 0, 0, mEventList.AsVstEvents());
    mEventList.numEvents = 0;
  }
  // Set only around the process call, so a time request made during processEvents is counted as
  // outside process.
  tInProcess = true;
  mLastBlockDouble = doublePrecision;
  if (doublePrecision)
  {
    double* inputs[2] = {&mDoubles[0], &mDoubles[kMaxBlock]};
    double* outputs[2] = {&mDoubles[2 * kMaxBlock], &mDoubles[3 * kMaxBlock]};
    mEffect->processDoubleReplacing(mEffect, inputs, outputs, frames);
  }
  else
  {
    float* inputs[2] = {&mFloats[0], &mFloats[kMaxBlock]};
    float* outputs[2] = {&mFloats[2 * kMaxBlock], &mFloats[3 * kMaxBlock]};
    mEffect->processReplacing(mEffect, inputs, outputs, frames);
  }
  tInProcess = false;

  // Moved on after processing, so the next block's time information starts where this block ended.
  mSamplePos += frames;
  mTransportChanged = AdvanceTransport(mTransport, frames, mSampleRate);
}

float RealtimeHost::OutputSample(int channel, int frame) const
{
  // Channel 1, frame 10 gives (2 + 1) * 8192 + 10 = 24586, inside the second output region;
  // channel and frame are not checked.
  const size_t at = static_cast<size_t>((2 + channel) * kMaxBlock + frame);
  return mLastBlockDouble ? static_cast<float>(mDoubles[at]) : mFloats[at];
}

VstIntPtr RealtimeHost::Callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                 float opt)
{
  // user is preferred; while Open runs it is not yet set, so tOpening stands in.
  RealtimeHost* host = effect && effect->user ? static_cast<RealtimeHost*>(effect->user) : tOpening;
  if (!host)
    return opcode == kHostVersion ? kVstInterfaceVersion : 0;
  // Heap counting is paused so that the host's own work is not charged to the plug-in.
  HeapCalls::Pause();
  const VstIntPtr result = host->OnCall(opcode, index, value, ptr, opt);
  HeapCalls::Resume();
  return result;
}

VstIntPtr RealtimeHost::OnCall(VstInt32 opcode, VstInt32 /*index*/, VstIntPtr /*value*/, void* ptr, float /*opt*/)
{
  // The counter is atomic because any thread may call back.
  if (mLock && mLock->IsHeldByThisThread())
    mCallsUnderLock.fetch_add(1);
  switch (opcode)
  {
  case kHostVersion:
    return kVstInterfaceVersion;
  case kHostWantMidi:
    return 1;
  case kHostGetTime:
    // tInProcess is per thread, so a request from another thread while audio is processing also
    // counts.
    if (!tInProcess)
      mTimeRequestsOutsideProcess.fetch_add(1);
    return reinterpret_cast<VstIntPtr>(&mTimeInfo);
  case kHostProcessEvents:
    // Not atomic: only the audio thread is expected to send events.
    if (const auto* events = static_cast<const VstEvents*>(ptr))
      mReceivedEvents += events->numEvents;
    return 1;
  case kHostAutomate:
    mAutomations.fetch_add(1);
    return 0;
  case kHostUpdateDisplay:
    mDisplayUpdates.fetch_add(1);
    return 1;
  case kHostGetSampleRate:
    return static_cast<VstIntPtr>(mSampleRate);
  case kHostGetBlockSize:
    return mBlockSize;
  default:
    return 0;
  }
}
