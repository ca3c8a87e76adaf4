#pragma once
// A stand-alone plug-in object made through the real factory, and a recorder of the MIDI
// it sends through the kit's output.

#include <memory>
#include <vector>

#include "engine/Gantrix.h"
#include "engine/MakePlug.h"
#include "kit/plug/IMidiOutputListener.h"

class MidiRecorder : public IMidiOutputListener
{
public:
  void OnMidiOutput(const IMidiMsg& msg) override { mMessages.push_back(msg); }
  std::vector<IMidiMsg> mMessages;
};

struct PlugDeleter
{
  void operator()(Gantrix* plug) const { delete plug; }
};
using PlugPtr = std::unique_ptr<Gantrix, PlugDeleter>;

inline PlugPtr MakeTestPlug()
{
  static uint16_t midiOutputChannel = 0;
  return PlugPtr(MakePlug(nullptr, &midiOutputChannel));
}

inline std::string DisplayText(Gantrix& plug, int paramIdx, double value)
{
  char text[64];
  plug.GetParam(paramIdx)->GetDisplayForHost(value, false, text);
  return text;
}
