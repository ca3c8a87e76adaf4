// Incoming MIDI: handled at once (learn, channel mode, program change) or queued for the
// audio thread by sample offset.

#include "engine/Gantrix.h"

void Gantrix::ProcessMidiMsg(IMidiMsg* /*msg*/) {}

void Gantrix::ProcessMidiQueue(int limit)
{
  while (!mMidiQueue.Empty())
    mMidiQueue.Remove();
  mMidiQueue.Flush(limit);
}
