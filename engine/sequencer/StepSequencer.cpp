// The step sequencer: which step plays next, and the transport commands.

#include "engine/Gantrix.h"

bool Gantrix::IsStepSkipped(int step) { return GetParam(kStepSkip + step)->Bool(); }
bool Gantrix::HasActiveStep() const { return false; }
void Gantrix::RebuildChain() {}
int Gantrix::NextStepIndex(int origin) { return origin; }
void Gantrix::AdvanceStepIndex() {}
void Gantrix::NextStep(int /*offset*/) {}
void Gantrix::Start() { mPlaying = true; }

void Gantrix::Stop()
{
  WDL_MutexLock lock(GetMutex());
  AllNotesOff();
  mPlaying = false;
}

void Gantrix::Rewind() {}
void Gantrix::StartRecording() { mRecording = true; }
void Gantrix::StopRecording() { mRecording = false; }
void Gantrix::RecordNote(int /*note*/, int /*velocity*/) {}

void Gantrix::SetSwingPhase(int phase)
{
  mNextPhase = phase;
  mCurrentPhase = 1 - phase;
}

bool Gantrix::IsTransportIdle() const
{
  return !mPlaying && !mRecording && !mNoteToPlay && !mNoteToStop;
}
