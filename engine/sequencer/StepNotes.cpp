// Step notes: note-on, gate countdown and note-off, control values, and all notes off.
//
// Threads: the audio thread under the plug-in lock; AllNotesOff also from the GUI thread
// and the MIDI input thread, under the same lock. Messages are built on the stack and
// handed to the kit at once: nothing here allocates.

#include "engine/Gantrix.h"

#include <climits>
#include <cmath>

#include "kit/base/NumberText.h"

namespace {

constexpr int kNumNotes = 128;
constexpr int kMaxMidiData = 127;
constexpr int kSemitonesPerOctave = 12;
// A gate of 1 or more ties the note into the next step, lasting 1.1 steps.
constexpr double kTieGate = 1.0;
constexpr double kTieGateFactor = 1.1;
constexpr double kVelocityScale = 0.007874015748031496; // 1 / 127
constexpr int kAllNotesOffController = 123;
constexpr int kPanController = 10;

int ClampMidiData(int value)
{
  return value < 0 ? 0 : (value > kMaxMidiData ? kMaxMidiData : value);
}

uint8_t ChannelStatus(IMidiMsg::EStatusMsg kind, int channel)
{
  return IMidiMsg::ChannelStatus(kind, channel);
}

} // namespace

void Gantrix::TriggerStep(int offset)
{
  if (offset < 0 || !mPlaying || !IsValidStep(mCurrentStep))
    return;
  const int step = mCurrentStep;
  // A muted step sends neither its note nor its control values.
  if (StepParam(kStepMute, step).Bool())
    return;

  const int base = mNoteToTranspose ? mTransposeNote : mPivotKey;
  const int note = ClampMidiData(base + StepParam(kStepPitch, step).Int() +
                                 kSemitonesPerOctave * StepParam(kStepOctave, step).Int());
  const int velocity = StepParam(kStepVelocity, step).Int();
  const double gate = StepParam(kStepGate, step).Value();
  const bool tie = gate >= kTieGate;
  const double gateFactor = tie ? kTieGateFactor : gate;
  const int length = NumberText::TruncToInt(std::floor(mPhaseLength[mCurrentPhase] * gateFactor));

  if (!mNote.IsSounding())
  {
    mNote = PendingNote(note, length, velocity, offset, tie);
  }
  else if (mNote.mTie && mNote.mNote == note)
  {
    // The tied note goes on without a new note-on. This sample's service counts once
    // already, so the note-off comes length samples after this boundary, as for a new
    // note (and at once for a length of 0).
    mNote.mGate = length < INT_MAX ? length + 1 : length;
  }
  else
  {
    // A note still in the overlap record would lose its note-off when replaced.
    if (mOverlapNote.IsSounding())
    {
      mOverlapNote.mOffset = offset;
      SendNoteOff(mOverlapNote);
    }
    mOverlapNote = PendingNote(note, length, velocity, offset, tie);
  }

  SendControlValue(true);
  SendControlValue(false);
}

void Gantrix::SendControlValue(bool controlA)
{
  const int rowBase = controlA ? kStepControlA : kStepControlB;
  const int target = controlA ? mControlATarget : mControlBTarget;
  const double value = StepParam(rowBase, mCurrentStep).GetNormalized();

  if (target >= 0 && target < kFirstControllerTarget)
  {
    // An internal-synthesizer parameter; neither the host nor the editor is told.
    IPlugBase::GetParam(target)->SetNormalized(value);
    OnParamChange(target);
    return;
  }
  if (target < kFirstControllerTarget || target >= kNoControlTarget)
    return;

  const int controller = target - kFirstControllerTarget;
  IMidiMsg msg(0, ChannelStatus(IMidiMsg::kControlChange, mMidiChannel), static_cast<uint8_t>(controller),
               static_cast<uint8_t>(NumberText::TruncToInt(value * kMaxMidiData)));
  SendMidi(&msg);
  if (controller == kPanController)
  {
    mPanGainL = std::sqrt(1.0 - value);
    mPanGainR = std::sqrt(value);
  }
}

void Gantrix::ProcessPendingNote(PendingNote& note, int offset)
{
  if (note.mOffset >= 0)
  {
    SendNoteOn(note);
    // A gate of 0 samples ends the note at the offset where it began.
    if (note.mGate <= 0)
    {
      note.mOffset = offset;
      SendNoteOff(note);
    }
    return;
  }
  if (note.IsSounding())
  {
    --note.mGate;
    if (note.mGate <= 0)
    {
      note.mOffset = offset;
      SendNoteOff(note);
    }
  }
}

void Gantrix::ServicePendingNotes(int offset)
{
  ProcessPendingNote(mNote, offset);

  // A new note cuts a sounding note that is not a tie. The note-off goes first, so a cut
  // note of the same number does not silence its successor.
  if (mOverlapNote.mOffset >= 0 && mNote.IsSounding() && !mNote.mTie)
  {
    mNote.mOffset = offset;
    SendNoteOff(mNote);
  }
  ProcessPendingNote(mOverlapNote, offset);

  // Otherwise both go on sounding (a tie overlapping the next note) until one ends.
  if (mOverlapNote.IsSounding() && !mNote.IsSounding())
  {
    mNote = mOverlapNote;
    mOverlapNote.Clear();
  }
}

void Gantrix::SendNoteOn(PendingNote& note)
{
  IMidiMsg msg(note.mOffset, ChannelStatus(IMidiMsg::kNoteOn, mMidiChannel),
               static_cast<uint8_t>(ClampMidiData(note.mNote)), static_cast<uint8_t>(ClampMidiData(note.mVelocity)));
  SendMidi(&msg);
  SynthNoteOn(note.mNote, note.mVelocity);
  note.MarkSent();
}

void Gantrix::SendNoteOff(PendingNote& note)
{
  IMidiMsg msg(note.mOffset, ChannelStatus(IMidiMsg::kNoteOff, mMidiChannel),
               static_cast<uint8_t>(ClampMidiData(note.mNote)), 0);
  SendMidi(&msg);
  SynthNoteOff();
  note.Clear();
}

bool Gantrix::SendMidi(IMidiMsg* msg)
{
  // The stand-alone MIDI port may throw; the message is then lost and nothing else happens.
  try
  {
    return SendMidiMsg(msg);
  }
  catch (...)
  {
    return false;
  }
}

void Gantrix::SynthNoteOn(int note, int velocity)
{
  mInternalSynth.NoteOn(note, velocity * kVelocityScale);
}

void Gantrix::SynthNoteOff()
{
  mInternalSynth.NoteOff();
}

void Gantrix::AllNotesOff()
{
  WDL_MutexLock lock(GetMutex());
  const int offset = mSendOffset;
  IMidiMsg allOff(offset, ChannelStatus(IMidiMsg::kControlChange, mMidiChannel), kAllNotesOffController, 0);
  SendMidi(&allOff);
  ClearHeldNotes();
  for (int note = 0; note < kNumNotes; ++note)
  {
    PendingNote off(note, 0, 0, offset, false);
    SendNoteOff(off);
  }
  // 128 note-offs cannot release a note struck more often than that: silence the voice too.
  mInternalSynth.AllNotesOff();
  mNote.Clear();
  mOverlapNote.Clear();
}
