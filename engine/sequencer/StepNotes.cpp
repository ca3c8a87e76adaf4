// Step notes: note-on, gate countdown and note-off, control values, and all notes off.

#include "engine/Gantrix.h"

void Gantrix::TriggerStep(int /*offset*/) {}
void Gantrix::SendControlValue(bool /*controlA*/) {}
void Gantrix::ProcessPendingNote(PendingNote& /*note*/, int /*offset*/) {}
void Gantrix::ServicePendingNotes(int /*offset*/) {}
void Gantrix::SendNoteOn(PendingNote& note) { note.MarkSent(); }
void Gantrix::SendNoteOff(PendingNote& note) { note.Clear(); }
bool Gantrix::SendMidi(IMidiMsg* msg) { return SendMidiMsg(msg); }
void Gantrix::SynthNoteOn(int note, int velocity) { mInternalSynth.NoteOn(note, velocity * 0.007874015748031496); }
void Gantrix::SynthNoteOff() { mInternalSynth.NoteOff(); }

void Gantrix::AllNotesOff()
{
  WDL_MutexLock lock(GetMutex());
  ClearHeldNotes();
  mNote.Clear();
  mOverlapNote.Clear();
}
