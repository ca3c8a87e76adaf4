#pragma once
// A VST2 host for measuring the audio thread: every buffer it needs is made up front, its
// callback answers time requests and takes the plug-in's MIDI without allocating (and with
// heap counting paused, so only the plug-in's own calls count), and it counts what hosts
// must not be asked: time information outside a process call, and any call made while the
// plug-in's lock is held (when the test gives it that lock to watch).
//
// Threads: one audio thread runs ProcessBlock; any threads may use the dispatcher and the
// parameter functions meanwhile. The transport and the MIDI list belong to the audio thread.

#include <atomic>
#include <cstdint>
#include <vector>

#include "kit/vst2/VstAbi.h"
#include "tools/vsthost/HostTransport.h"

class WDL_Mutex;

class RealtimeHost
{
public:
  static constexpr int kMaxBlock = 8192;
  static constexpr int kMaxEvents = 4096;

  RealtimeHost();
  ~RealtimeHost(); // closes the effect
  RealtimeHost(const RealtimeHost&) = delete;
  RealtimeHost& operator=(const RealtimeHost&) = delete;

  // Opens an effect through a plug-in entry (a library's, or one built into the test);
  // false when none came back.
  bool Open(VstPluginEntryProc entry);
  // The plug-in's lock, for counting host calls made while it is held (optional).
  void WatchLock(WDL_Mutex* lock) { mLock = lock; }
  AEffect* Effect() const { return mEffect; }

  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);
  void SetParameter(int index, float value) { mEffect->setParameter(mEffect, index, value); }
  float GetParameter(int index) { return mEffect->getParameter(mEffect, index); }
  // Open, rate, block size, resume.
  void Start(double sampleRate, int blockSize);

  // ---- The audio thread. ----
  // MIDI for the next block; beyond kMaxEvents messages are not queued.
  void QueueMidi(int offset, uint8_t status, uint8_t data1, uint8_t data2);
  // Hands the queued MIDI over (effProcessEvents), then runs one block of frames (at most
  // kMaxBlock) in float or double precision; the transport moves on by the block.
  void ProcessBlock(int frames, bool doublePrecision = false);
  VstHostTransport& Transport() { return mTransport; }
  // A jump of the song position, reported with the next block.
  void Locate(double ppq);
  double SampleRate() const { return mSampleRate; }
  long ReceivedEvents() const { return mReceivedEvents; }
  float OutputSample(int channel, int frame) const;

  // ---- What the plug-in asked of the host (any thread). ----
  long TimeRequestsOutsideProcess() const { return mTimeRequestsOutsideProcess.load(); }
  long CallsUnderLock() const { return mCallsUnderLock.load(); }
  long Automations() const { return mAutomations.load(); }
  long DisplayUpdates() const { return mDisplayUpdates.load(); }

private:
  static VstIntPtr Callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  VstIntPtr OnCall(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  void FillTimeInfo();

  AEffect* mEffect = nullptr;
  WDL_Mutex* mLock = nullptr;
  double mSampleRate = 44100.0;
  int mBlockSize = 512;
  VstHostTransport mTransport;
  bool mTransportChanged = true;
  int64_t mSamplePos = 0;
  VstTimeInfo mTimeInfo{}; // written by the audio thread before each block
  std::vector<VstMidiEvent> mEvents;
  VstEventList<kMaxEvents> mEventList;
  std::vector<float> mFloats;   // 2 inputs and 2 outputs of kMaxBlock
  std::vector<double> mDoubles; // the same in double precision
  bool mLastBlockDouble = false;
  long mReceivedEvents = 0;
  std::atomic<long> mTimeRequestsOutsideProcess{0};
  std::atomic<long> mCallsUnderLock{0};
  std::atomic<long> mAutomations{0};
  std::atomic<long> mDisplayUpdates{0};
};
