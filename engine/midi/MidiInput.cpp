// Incoming MIDI. ProcessMidiMsg runs on the thread that delivers a message (the host's, or
// the stand-alone MIDI driver's) with the plug-in lock held: learning, channel-mode messages
// and program changes act at once, everything else is queued by sample offset.
// ProcessMidiQueue drains the queue on the audio thread at the start of every sub-block.

#include <algorithm>

#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"

namespace {

constexpr int kAllSoundOff = 120;
constexpr int kAllNotesOff = 123;

} // namespace

void Gantrix::ProcessMidiMsg(IMidiMsg* msg)
{
  WDL_MutexLock lock(GetMutex());
  IMidiMsg queued = *msg;
  // A message more than one tick into the block goes to the tick whose start is nearest.
  if (queued.mOffset > mTickLength)
    queued.mOffset += mTickLength / 2;

  bool usedUp = true;
  switch (msg->StatusMsg())
  {
  case IMidiMsg::kNoteOff:
  case IMidiMsg::kNoteOn:
    mMidiQueue.Add(&queued);
    // Notes that record steps or drive the transport are commands, not music to pass on.
    usedUp = mRecording || mNoteToPlay || mNoteToStop || mNoteToTranspose;
    break;
  case IMidiMsg::kPolyAftertouch:
  case IMidiMsg::kChannelAftertouch:
  case IMidiMsg::kPitchWheel:
    mMidiQueue.Add(&queued);
    usedUp = false;
    break;
  case IMidiMsg::kControlChange:
  {
    const int controller = msg->ControlChangeIdx();
    if (controller < kNumControllers)
    {
      if (mLearnArmed)
      {
        LearnController(controller);
      }
      else
      {
        mMidiQueue.Add(&queued);
        usedUp = mLearnMap[controller] != -1;
      }
    }
    else if (controller == kAllSoundOff || controller == kAllNotesOff)
    {
      AllNotesOff();
    }
    else
    {
      usedUp = false;
    }
    break;
  }
  case IMidiMsg::kProgramChange:
    if (mIgnoreProgramChange)
      usedUp = false;
    else
      RestorePreset(msg->Program());
    break;
  default:
    break;
  }

  // "MIDI Thru" passes what the engine did not use up, at its own offset in the block.
  if (mMidiThru && !usedUp)
    mThruQueue.Add(msg);
}

void Gantrix::ProcessMidiQueue(int limit)
{
  while (!mThruQueue.Empty() && mThruQueue.Peek()->mOffset < limit)
  {
    IMidiMsg thru = *mThruQueue.Peek();
    thru.mOffset = mSendOffset + std::max(thru.mOffset, 0);
    SendMidi(&thru);
    mThruQueue.Remove();
  }
  mThruQueue.Flush(limit);

  bool noteOnSeen = false;
  bool noteOffSeen = false;
  int lastVelocity = 0;

  while (!mMidiQueue.Empty())
  {
    const IMidiMsg msg = *mMidiQueue.Peek();
    const IMidiMsg::EStatusMsg status = msg.StatusMsg();

    // Recording takes every queued note-on at the first drain, whatever its offset.
    if (mRecording && status == IMidiMsg::kNoteOn)
    {
      RecordNote(msg.NoteNumber(), msg.Velocity());
      mMidiQueue.Remove();
      continue;
    }
    if (msg.mOffset >= limit)
      break;

    if (status == IMidiMsg::kNoteOn || status == IMidiMsg::kNoteOff)
    {
      lastVelocity = msg.Velocity();
      if (status == IMidiMsg::kNoteOn && msg.Velocity() > 0)
      {
        mTransposeNote = msg.NoteNumber();
        AddHeldNote(msg.NoteNumber(), msg.Velocity());
        noteOnSeen = true;
      }
      else
      {
        RemoveHeldNote(msg.NoteNumber());
        noteOffSeen = true;
      }
    }
    else if (status == IMidiMsg::kControlChange && msg.ControlChangeIdx() < kNumControllers)
    {
      HandleLearnedController(mLearnMap[msg.ControlChangeIdx()], msg.ControlChange());
    }
    mMidiQueue.Remove();
  }

  if (noteOnSeen)
  {
    if (!mPlaying && mNoteToPlay)
      Start();
    else if (IsTransportIdle())
      SynthNoteOn(mTransposeNote, lastVelocity);
  }
  // A tap shorter than a tick brings its note-off in the same drain: it releases the voice
  // and stops playback just as a longer press would.
  if (noteOffSeen && GetNumHeldNotes() == 0)
  {
    if (mPlaying && mNoteToStop)
      Stop();
    else if (IsTransportIdle())
      SynthNoteOff();
  }
  mMidiQueue.Flush(limit);
}

void Gantrix::HandleLearnedController(int target, double value)
{
  constexpr int kPlayTarget = -kTagPlay;
  constexpr int kRewindTarget = -kTagRewind;
  constexpr int kRecordTarget = -kTagRecord;
  constexpr int kFirstModeTarget = -kTagMode;
  constexpr int kFirstBankTarget = kTagShowBank - (kNumBanks - 1); // -2109
  const bool high = value >= 0.5;

  if (target >= 0 && target < kNumAllParams)
  {
    if (GetParam(target)->GetNormalized() != value)
    {
      SetParameterFromGUI(target, value);
      // The controls show the value the parameter took: a whole-number parameter rounds the
      // controller's value, and a knob left on the raw one disagrees with its parameter.
      if (IGraphics* graphics = GetGUI())
        graphics->SetParameterFromPlug(target, GetParam(target)->GetNormalized(), true);
    }
  }
  else if (target >= kFirstBankTarget && target <= kTagShowBank)
  {
    if (high)
      ShowBank(kTagShowBank - target);
  }
  else if (target == kPlayTarget)
  {
    if (high)
      Start();
    else
      Stop();
  }
  else if (target == kRewindTarget)
  {
    if (high)
      Rewind();
  }
  else if (target == kRecordTarget)
  {
    if (high)
      StartRecording();
    else
      StopRecording();
  }
  else if (target >= kFirstModeTarget && target < kFirstModeTarget + kNumModes)
  {
    if (high)
    {
      GetParam(kMode)->Set(target - kFirstModeTarget);
      OnParamChange(kMode);
    }
    else
    {
      UpdateModeButtons();
    }
  }
}
