#pragma once
// A plug-in object made through the real factory as the stand-alone program makes it, but
// without the program's form (it sends nowhere), and a recorder of the MIDI it sends through
// the kit's output.

#include <memory>
#include <vector>

#include "engine/Gantrix.h"
#include "engine/PlugFactory.h"
#include "kit/plug/IMidiOutputListener.h"
#include "kit/standalone/IPlugStandalone.h"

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

// Null when the object cannot be made.
inline Gantrix* NewStandalonePlug(const char* caller = "NewStandalonePlug")
{
  return CreatePlug(IPlugStandalone::InstanceInfo(nullptr), caller);
}

inline PlugPtr MakeTestPlug()
{
  return PlugPtr(NewStandalonePlug("MakeTestPlug"));
}

inline std::string DisplayText(Gantrix& plug, int paramIdx, double value)
{
  char text[64];
  plug.GetParam(paramIdx)->GetDisplayForHost(value, false, text);
  return text;
}
