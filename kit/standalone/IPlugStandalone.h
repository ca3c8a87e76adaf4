#pragma once
// The stand-alone program's form: an adapter that owns the program's plug-in object. The
// shell drives the plug-in directly (its audio callback, its MIDI input, the main window);
// what the plug-in tells its form is its MIDI output, which goes straight to the shell's
// RtMidi output port. The program has no host to inform of parameter or program changes and
// no transport to follow, so those calls do nothing.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "kit/plug/IPlugBase.h"
#include "kit/plug/IPlugHost.h"

class IMidiOutputGate;
class RtMidiOut;

struct IPlugStandaloneInstanceInfo
{
  RtMidiOut* mRTMidiOut = nullptr;  // borrowed from the shell
  // The shell's output channel: 0 = as sent, 1..16 = force. The GUI thread changes it while
  // the audio thread sends, so both sides access it only as a whole atomic value
  // (std::atomic_ref).
  uint16_t* mMidiOutChan = nullptr;
};

class IPlugStandalone final : public IPlugHost
{
public:
  // Makes the plug-in object from what the form tells it; null when it cannot be made.
  using PlugMaker = std::function<IPlugBase*(const IPlugInstanceInfo& info)>;

  // What the stand-alone program's plug-in is told: no transport to follow, and no idle
  // call (the plug-in refreshes its editor from its audio processing). host: the form, or
  // null for a plug-in made like the program's without one (tests).
  static IPlugInstanceInfo InstanceInfo(IPlugHost* host);

  // The form with its plug-in object, or null when the object cannot be made. The GUI
  // thread.
  static std::unique_ptr<IPlugStandalone> Create(const IPlugStandaloneInstanceInfo& info, const PlugMaker& make);
  // Deletes the plug-in.
  ~IPlugStandalone() override;
  IPlugStandalone(const IPlugStandalone&) = delete;
  IPlugStandalone& operator=(const IPlugStandalone&) = delete;

  IPlugBase* Plug() const { return mPlug; }

  // The shell's gate around its output port (borrowed; it must outlive the form). Set on
  // the GUI thread before any port opens.
  void SetMidiOutputGate(IMidiOutputGate* gate) { mMidiOutGate = gate; }
  // Hands over another output object (null: none), when the shell makes its MIDI objects
  // anew. GUI thread, between the gate's BeginChange and EndChange, so that no send uses
  // the old object from then on; never with the plug-in lock held.
  void SetMidiOutput(RtMidiOut* midiOut) { mMidiOut.store(midiOut, std::memory_order_release); }

  // ---- What the plug-in tells its form (IPlugHost). ----
  void AttachPlug(IPlugBase* plug) override { mPlug = plug; }
  // The caller's thread (the audio thread while processing, the GUI thread for commands).
  // With a gate, a message goes out only while the gate has the port open; without one,
  // whenever there is an output object; each message with its own length (a status byte
  // that begins no short message is not sent). RtMidi errors propagate to the caller, which
  // catches them (the shell's error handler reports them instead of throwing).
  bool SendMidiMsg(const IMidiMsg& msg) override;

private:
  explicit IPlugStandalone(const IPlugStandaloneInstanceInfo& info);

  // The plug-in, owned: known from the start of its construction (AttachPlug).
  IPlugBase* mPlug = nullptr;
  std::atomic<RtMidiOut*> mMidiOut;
  uint16_t* mMidiOutChannel;
  IMidiOutputGate* mMidiOutGate = nullptr;
};
