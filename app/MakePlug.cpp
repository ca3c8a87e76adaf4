/*
 * Builds the stand-alone form: the borrowed MIDI output object and channel address go into the
 * instance info, and the form makes the plug-in through CreatePlug in the lambda.
 */
#include "MakePlug.h"

#include "engine/PlugFactory.h"
#include "kit/standalone/IPlugStandalone.h"

std::unique_ptr<IPlugStandalone> MakePlug(RtMidiOut* midiOut, uint16_t* midiOutChannel)
{
  IPlugStandaloneInstanceInfo info;
  info.mRTMidiOut = midiOut;
  info.mMidiOutChan = midiOutChannel;
  return IPlugStandalone::Create(info, [](const IPlugInstanceInfo& plugInfo) -> IPlugBase* {
    return CreatePlug(plugInfo, "MakePlug");
  });
}
