#pragma once
// The program's MIDI input and output ports through RtMidi: JACK MIDI when the audio driver
// is JACK, the ALSA sequencer otherwise, and the other one when that fails. The clients are
// "RtMidi Input Client" and "RtMidi Output Client", their ports "RtMidi Input" and "RtMidi
// Output"; the lists name the other side's ports in full ("client:port"), a name that an
// earlier port already has with " (2)", " (3)" after it (DistinctPortNames).
//
// Incoming messages pass the input channel filter and go to the plug-in under its lock, on
// the MIDI input thread. The plug-in sends through the output object; the output gate keeps
// those sends away from the port while it is opened or closed.
//
// Threads: every operation on the GUI thread (never with the plug-in lock held: a JACK port
// change waits for the process cycle). The input callback and RtMidi's error reports from
// the MIDI and audio threads only count in Diagnostics.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/standalone/IMidiOutputGate.h"

class ChannelSetting;
class Diagnostics;
class IPlugBase;
class RtMidiIn;
class RtMidiOut;

class MidiPorts
{
public:
  static constexpr const char* kInputClient = "RtMidi Input Client";
  static constexpr const char* kOutputClient = "RtMidi Output Client";
  static constexpr const char* kInputPort = "RtMidi Input";
  static constexpr const char* kOutputPort = "RtMidi Output";
  static constexpr const char* kOff = "off";

  enum class ESelect
  {
    kOff,          // "off": the port is closed
    kOpened,       // the named port is open
    kAbsent,       // no port of that name: the port is closed
    kFailed,       // the port could not be opened (another program may hold it): closed
    kNoPortObject, // the port object could not be made: nothing happens on that side
  };

  explicit MidiPorts(Diagnostics& diagnostics);
  ~MidiPorts();
  MidiPorts(const MidiPorts&) = delete;
  MidiPorts& operator=(const MidiPorts&) = delete;

  // Creates both port objects once, for the run (the plug-in keeps the output object):
  // JACK MIDI for the JACK driver type, else the ALSA sequencer, else the other one. JACK
  // counts as failed when no server answers. False when no API worked: both sides then stay
  // without ports and lists.
  bool Open(uint16_t driverType);
  // The driver type the port objects were last made for.
  uint16_t DriverType() const { return mDriverType; }
  bool HasPortObjects() const { return mIn && mOut; }
  // Closes both ports, deletes both objects and makes them anew for the driver type, as
  // Open does, then takes the port lists again; no port is open afterwards. handOver gives
  // the plug-in the new output object (null while there is none) while no send can start.
  // False when no API worked.
  bool Recreate(uint16_t driverType, const std::function<void(RtMidiOut*)>& handOver);

  // Takes the port lists: "off", then every port's name in the library's order.
  void Probe();
  const std::vector<std::string>& InputNames() const { return mInputNames; }
  const std::vector<std::string>& OutputNames() const { return mOutputNames; }

  // 0 for "off", 1 + the number of the port of that name present now (FindPortName's
  // rule: exact first, then ignoring case), or -1.
  int FindInput(const std::string& name) const;
  int FindOutput(const std::string& name) const;

  // Closes the port, then opens the named one. A name that is absent or cannot be opened
  // leaves the port closed; the caller decides what becomes of the saved name.
  ESelect SelectInput(const std::string& name);
  ESelect SelectOutput(const std::string& name);

  // Where incoming messages go: the plug-in (null: nowhere) and the input channel setting.
  // Set before an input port opens; both must outlive the input object.
  void SetReceiver(IPlugBase* plug, const ChannelSetting* inputChannel);
  RtMidiOut* OutputObject() const { return mOut.get(); }
  IMidiOutputGate* OutputGate() { return &mOutputGate; }

  // The program's end, before the plug-in goes: the input object is deleted (its thread
  // calls into the plug-in), the output port closed. The output object stays until the
  // MidiPorts object goes, after the plug-in.
  void CloseForShutdown();

  // Called by RtMidi. Public for the library's C-style callbacks only.
  void OnInput(const std::vector<unsigned char>& bytes);
  void OnError(bool input, const std::string& text);

private:
  bool CreateObjects(bool jack);
  void CloseInput();
  void CloseOutput();

  Diagnostics& mDiagnostics;
  const std::thread::id mGuiThread;
  std::unique_ptr<RtMidiIn> mIn;
  std::unique_ptr<RtMidiOut> mOut;
  bool mJack = false;
  uint16_t mDriverType = 0;
  std::vector<std::string> mInputNames;
  std::vector<std::string> mOutputNames;
  IMidiOutputGate mOutputGate;
  std::atomic<IPlugBase*> mReceiver{nullptr};
  std::atomic<const ChannelSetting*> mInputChannel{nullptr};
  // Set by the error handler on the GUI thread while a port opens.
  bool mErrorReported = false;
};
