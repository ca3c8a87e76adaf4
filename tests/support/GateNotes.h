#pragma once
// The note messages of the steps' gates on a rig's timeline, in a form that compares and
// prints well.

#include <cstddef>
#include <limits>
#include <ostream>
#include <vector>

#include "support/SequencerRig.h"

struct NoteEvent
{
  long long mSample;
  int mKind; // 0x90 or 0x80
  int mNote;
  int mVelocity;
  bool operator==(const NoteEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const NoteEvent& event)
{
  return out << (event.mKind == 0x90 ? "on " : "off ") << event.mNote << "/" << event.mVelocity << " @"
             << event.mSample;
}

// The first count note messages of the gates, in send order: the 128 note-offs that follow
// an all-notes-off (controller 123) are left out.
inline std::vector<NoteEvent> GateNotes(SequencerRig& rig, size_t count = std::numeric_limits<size_t>::max())
{
  std::vector<NoteEvent> notes;
  int allOffPending = 0;
  for (const MidiEvent& event : rig.Events())
  {
    if (event.IsControl(123))
      allOffPending = 128;
    else if (event.IsNoteOff() && allOffPending > 0)
      --allOffPending;
    else if ((event.IsNoteOn() || event.IsNoteOff()) && notes.size() < count)
      notes.push_back({event.mSample, event.Kind(), event.mMsg.mData1, event.mMsg.mData2});
  }
  return notes;
}
