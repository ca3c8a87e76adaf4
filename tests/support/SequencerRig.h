#pragma once
// A real plug-in object driven as the stand-alone shell or a host drives it: sample rate and
// block size, a reset, then audio blocks one after the other. Every message the plug-in sends
// through the kit's MIDI output is kept with its absolute sample (block start + offset).

#include <cstdint>
#include <vector>

#include "support/PlugFixture.h"

struct MidiEvent
{
  long long mSample = 0;
  IMidiMsg mMsg;

  int Kind() const { return mMsg.mStatus & 0xF0; }
  bool IsNoteOn() const { return Kind() == 0x90; }
  bool IsNoteOff() const { return Kind() == 0x80; }
  bool IsControl(int controller) const { return Kind() == 0xB0 && mMsg.mData1 == controller; }
};

class SequencerRig
{
public:
  static constexpr int kStepIdLow = 20;  // controller carrying step & 127
  static constexpr int kStepIdHigh = 21; // controller carrying step >> 7

  explicit SequencerRig(double sampleRate = 44100.0, int blockSize = 512);

  Gantrix& Plug() { return *mPlug; }
  // Sets a parameter's plain value as a host or a control does, and announces it.
  void Set(int paramIdx, double value);
  void SetStep(int rowBase, int step, double value) { Set(rowBase + step, value); }
  // Every step sends its own index as Control A / Control B controllers (see PlayedSteps).
  void TagSteps();

  // Hands an incoming message to the plug-in as a host does before the next block.
  void Receive(uint8_t status, uint8_t data1, uint8_t data2, int offset = 0);
  // Keeps every output sample from now on (Left, Right).
  void KeepAudio() { mKeepAudio = true; }
  const std::vector<double>& Left() const { return mAudioLeft; }
  const std::vector<double>& Right() const { return mAudioRight; }

  // Runs that many samples in blocks of blockSize (the rig's block size when 0).
  void Run(long long samples, int blockSize = 0);
  // Runs sample by sample until exactly n more steps were triggered (or the limit passes).
  void RunSteps(int n, long long limit = 10'000'000);
  long long Now() const { return mNow; }
  // The peak of both outputs over every block run so far.
  double PeakOutput() const { return mPeakOutput; }

  const std::vector<MidiEvent>& Events();
  void ClearEvents();
  std::vector<long long> NoteOnSamples();
  std::vector<long long> NoteOffSamples();
  // The steps triggered, from the controllers that TagSteps set up.
  std::vector<int> PlayedSteps();
  // Notes whose note-on has no later note-off on the timeline (absolute sample, then send
  // order): empty when every note-on was ended.
  std::vector<int> UnendedNotes();

private:
  void Collect(long long blockStart);

  PlugPtr mPlug;
  MidiRecorder mRecorder;
  size_t mCollected = 0;
  size_t mStepsTriggered = 0;
  std::vector<MidiEvent> mEvents;
  int mBlockSize;
  long long mNow = 0;
  double mPeakOutput = 0.0;
  std::vector<double> mLeft, mRight;
  bool mKeepAudio = false;
  std::vector<double> mAudioLeft, mAudioRight;
};
