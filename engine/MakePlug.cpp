/*
 * Packs the shell's MIDI output and channel into instance info for the factory.
 */
#include "MakePlug.h"

#include "engine/PlugFactory.h"

Gantrix* MakePlug(RtMidiOut* midiOut, uint16_t* midiOutChannel)
{
  IPlugInstanceInfo info;
  info.mRTMidiOut = midiOut;
  info.mMidiOutChan = midiOutChannel;
  return CreatePlug(info, "MakePlug");
}
