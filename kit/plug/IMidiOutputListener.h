#pragma once
// Observes every message the plug-in sends through the kit's MIDI output, on the thread
// that sends it (the audio thread while processing). Used by MIDI monitors and test hosts;
// implementations must not block or allocate.

struct IMidiMsg;

class IMidiOutputListener
{
public:
  virtual ~IMidiOutputListener() = default;
  virtual void OnMidiOutput(const IMidiMsg& msg) = 0;
};
