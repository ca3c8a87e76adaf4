#pragma once
// The kit's base for the stand-alone program: the shell drives it from its audio device
// callback and MIDI input, and the plug-in's MIDI output goes straight to the shell's
// RtMidi output port.

#include <atomic>
#include <cstdint>

#include "kit/plug/IPlugBase.h"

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

class IPlugStandalone : public IPlugBase
{
public:
  IPlugStandalone(const IPlugStandaloneInstanceInfo& info, const IPlugDescription& description);

  // The caller's thread (the audio thread while processing, the GUI thread for commands).
  // With a gate, a message goes out only while the gate has the port open; without one,
  // whenever there is an output object; each message with its own length (a status byte
  // that begins no short message is not sent). RtMidi errors propagate to the caller, which
  // catches them (the shell's error handler reports them instead of throwing).
  bool SendMidiMsg(IMidiMsg* msg) override;

  // The shell's gate around its output port (borrowed; it must outlive the object). Set on
  // the GUI thread before any port opens.
  void SetMidiOutputGate(IMidiOutputGate* gate) { mMidiOutGate = gate; }
  // Hands over another output object (null: none), when the shell makes its MIDI objects
  // anew. GUI thread, between the gate's BeginChange and EndChange, so that no send uses
  // the old object from then on; never with the plug-in lock held.
  void SetMidiOutput(RtMidiOut* midiOut) { mMidiOut.store(midiOut, std::memory_order_release); }

private:
  std::atomic<RtMidiOut*> mMidiOut;
  uint16_t* mMidiOutChannel;
  IMidiOutputGate* mMidiOutGate = nullptr;
};
