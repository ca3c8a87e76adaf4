/*
 * Sets the plug-in up in a known state with a recorder on its MIDI output, then runs it block by
 * block. After each block Collect moves the recorder's new messages onto the timeline, stamped
 * with block start plus offset, and counts a step for each kStepIdHigh controller, which the
 * plug-in sends once TagSteps has set the steps up. Every query reads through Events, which
 * collects first, so messages sent between blocks are stamped at the current sample. RunSteps
 * depends on that step count.
 */
#include "support/SequencerRig.h"

#include <algorithm>
#include <cmath>
#include <map>

SequencerRig::SequencerRig(double sampleRate, int blockSize) : mPlug(MakeTestPlug()), mBlockSize(blockSize)
{
  // Every test starts from the "Init Program" state with a bank of empty programs (as a
  // bank file of empty programs leaves it), not from the factory bank.
  mPlug->InitializeProgram();
  // One record per program, the name "empty" and a zero byte, read back from position 0.
  ByteChunk emptyBank;
  for (int program = 0; program < mPlug->NPresets(); ++program)
  {
    emptyBank.PutStr("empty");
    const uint8_t initialized = 0;
    emptyBank.Put(&initialized);
  }
  mPlug->UnserializePresets(&emptyBank, 0);
  mPlug->SetMidiOutputListener(&mRecorder);
  mPlug->SetSampleRate(sampleRate);
  mPlug->SetBlockSize(blockSize);
  // The reset comes after sample rate and block size are set, in the order a host uses.
  mPlug->ResetUnderLock();
  // Collects before clearing, so whatever the setup sent is skipped for good and the timeline
  // starts empty.
  ClearEvents();
}

void SequencerRig::Set(int paramIdx, double value)
{
  mPlug->GetParam(paramIdx)->Set(value);
  // The change handler is called by hand once the value is stored, as a host's announcement would
  // call it.
  mPlug->OnParamChange(paramIdx);
}

void SequencerRig::TagSteps()
{
  // Step 130, for example, sends 2 on the low controller and 1 on the high one, and PlayedSteps
  // rebuilds 1 * 128 + 2 = 130.
  Set(kControlA, kFirstControllerTarget + kStepIdLow);
  Set(kControlB, kFirstControllerTarget + kStepIdHigh);
  for (int step = 0; step < kNumSteps; ++step)
  {
    SetStep(kStepControlA, step, step & 127);
    SetStep(kStepControlB, step, step >> 7);
  }
}

void SequencerRig::Receive(uint8_t status, uint8_t data1, uint8_t data2, int offset)
{
  IMidiMsg msg(offset, status, data1, data2);
  // Takes the same lock the block's process call takes, so a message is handled between blocks,
  // never during one.
  WDL_MutexLock lock(mPlug->GetMutex());
  mPlug->ProcessMidiMsg(&msg);
}

void SequencerRig::Run(long long samples, int blockSize)
{
  const int block = blockSize > 0 ? blockSize : mBlockSize;
  while (samples > 0)
  {
    // The last block can be shorter: Run(1100) at 512 runs 512, 512, then 76.
    const int frames = static_cast<int>(std::min<long long>(block, samples));
    // Outputs start at 1.0, so a block the plug-in leaves unwritten shows in PeakOutput as 1.0,
    // not as silence.
    mLeft.assign(static_cast<size_t>(frames), 1.0);
    mRight.assign(static_cast<size_t>(frames), 1.0);
    double* outputs[] = {mLeft.data(), mRight.data()};
    mPlug->LockMutexAndProcessDoubleReplacing(nullptr, outputs, frames);
    for (int i = 0; i < frames; ++i)
      mPeakOutput = std::max({mPeakOutput, std::fabs(mLeft[static_cast<size_t>(i)]), std::fabs(mRight[static_cast<size_t>(i)])});
    if (mKeepAudio)
    {
      mAudioLeft.insert(mAudioLeft.end(), mLeft.begin(), mLeft.end());
      mAudioRight.insert(mAudioRight.end(), mRight.begin(), mRight.end());
    }
    // Collects before mNow moves on, so offsets add to the block's own start.
    Collect(mNow);
    mNow += frames;
    samples -= frames;
  }
}

void SequencerRig::RunSteps(int n, long long limit)
{
  // n counts from the steps already triggered.
  const size_t wanted = mStepsTriggered + static_cast<size_t>(n);
  const long long end = mNow + limit;
  // One sample per block stops the run on the very sample of the nth step; the limit ends it when
  // no step controller ever arrives.
  while (mStepsTriggered < wanted && mNow < end)
    Run(1, 1);
}

void SequencerRig::Collect(long long blockStart)
{
  // mCollected only grows, as the recorder's list does, so each message is put on the timeline
  // once.
  for (; mCollected < mRecorder.mMessages.size(); ++mCollected)
  {
    const IMidiMsg& msg = mRecorder.mMessages[mCollected];
    mEvents.push_back({blockStart + msg.mOffset, msg});
    if (mEvents.back().IsControl(kStepIdHigh))
      ++mStepsTriggered;
  }
}

const std::vector<MidiEvent>& SequencerRig::Events()
{
  // Messages sent outside a block (commands from the "GUI") belong to the next block.
  Collect(mNow);
  return mEvents;
}

void SequencerRig::ClearEvents()
{
  Collect(mNow);
  mEvents.clear();
}

std::vector<long long> SequencerRig::NoteOnSamples()
{
  std::vector<long long> samples;
  for (const MidiEvent& event : Events())
    if (event.IsNoteOn())
      samples.push_back(event.mSample);
  return samples;
}

std::vector<long long> SequencerRig::NoteOffSamples()
{
  // Only the gate's note-offs: the 128 of an all-notes-off follow a controller 123.
  std::vector<long long> samples;
  // A new controller 123 restarts the count; note-offs after the 128 count as gates again.
  int allOffPending = 0;
  for (const MidiEvent& event : Events())
  {
    if (event.IsControl(123))
      allOffPending = 128;
    else if (event.IsNoteOff() && allOffPending > 0)
      --allOffPending;
    else if (event.IsNoteOff())
      samples.push_back(event.mSample);
  }
  return samples;
}

std::vector<int> SequencerRig::PlayedSteps()
{
  std::vector<int> steps;
  // A high controller with no low one before it is ignored; a second low replaces the first.
  int low = -1;
  for (const MidiEvent& event : Events())
  {
    if (event.IsControl(kStepIdLow))
      low = event.mMsg.mData2;
    else if (event.IsControl(kStepIdHigh) && low >= 0)
    {
      steps.push_back(event.mMsg.mData2 * 128 + low);
      low = -1;
    }
  }
  return steps;
}

std::vector<int> SequencerRig::UnendedNotes()
{
  std::vector<MidiEvent> timeline = Events();
  // The stable sort keeps send order within a sample, so a note-off sent after a note-on at the
  // same sample ends it.
  std::stable_sort(timeline.begin(), timeline.end(),
                   [](const MidiEvent& a, const MidiEvent& b) { return a.mSample < b.mSample; });
  std::map<int, int> sounding; // note -> note-ons not yet ended
  for (const MidiEvent& event : timeline)
  {
    // A note-on of velocity 0 ends a note as a note-off does, and any ending clears the count: on,
    // on, off leaves 0.
    if (event.IsNoteOn() && event.mMsg.mData2 > 0)
      ++sounding[event.mMsg.mData1];
    else if (event.IsNoteOff() || event.IsNoteOn())
      sounding[event.mMsg.mData1] = 0;
  }
  std::vector<int> unended;
  for (const auto& [note, count] : sounding)
    if (count > 0)
      unended.push_back(note);
  return unended;
}
