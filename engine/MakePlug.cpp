#include "MakePlug.h"

#include <cstdio>
#include <exception>
#include <new>

#include "engine/Gantrix.h"
#include "kit/base/WDL_Mutex.h"

Gantrix* MakePlug(RtMidiOut* midiOut, uint16_t* midiOutChannel)
{
  static WDL_Mutex constructionMutex;
  WDL_MutexLock lock(&constructionMutex);

  IPlugInstanceInfo info;
  info.mRTMidiOut = midiOut;
  info.mMidiOutChan = midiOutChannel;
  try
  {
    return new Gantrix(info);
  }
  catch (const std::exception& error)
  {
    std::fprintf(stderr, "MakePlug: the plug-in could not be created: %s\n", error.what());
  }
  catch (...)
  {
    std::fprintf(stderr, "MakePlug: the plug-in could not be created\n");
  }
  return nullptr;
}
