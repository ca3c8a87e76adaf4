#pragma once
// The kit's base for the stand-alone program: the shell drives it from its audio device
// callback and MIDI input, and the plug-in's MIDI output goes straight to the shell's
// RtMidi output port.

#include <cstdint>

#include "kit/plug/IPlugBase.h"

class RtMidiOut;

struct IPlugStandaloneInstanceInfo
{
  RtMidiOut* mRTMidiOut = nullptr;  // borrowed from the shell
  uint16_t* mMidiOutChan = nullptr; // the shell's output channel: 0 = as sent, 1..16 = force
};

class IPlugStandalone : public IPlugBase
{
public:
  IPlugStandalone(const IPlugStandaloneInstanceInfo& info, const IPlugDescription& description);

  // The caller's thread (the audio thread while processing, the GUI thread for commands).
  // RtMidi errors propagate to the caller, which catches them.
  bool SendMidiMsg(IMidiMsg* msg) override;

private:
  RtMidiOut* mMidiOut;
  const uint16_t* mMidiOutChannel;
};
