#pragma once
// What the "Audio / MIDI Setup" dialog works on: the program's settings records, its audio
// output and its MIDI ports. The Application is the one host; tests give the dialog hosts
// with devices and ports of their own.
//
// Threads: every operation on the GUI thread, never with the plug-in lock held.

#include <cstdint>
#include <string>
#include <vector>

#include "AppSettings.h"
#include "AudioDeviceList.h"
#include "AudioOutput.h"
#include "MidiPorts.h"

class SetupDialogHost
{
public:
  virtual ~SetupDialogHost() = default;

  // The current settings, edited in place (never replaced: other threads read their MIDI
  // channels); the copy the dialog takes when it opens; the settings of the last
  // successful stream start.
  virtual AppSettings& Settings() = 0;
  virtual AppSettings& SettingsBackup() = 0;
  virtual const AppSettings& ActiveSettings() const = 0;

  // The devices of the current audio back end.
  virtual const AudioDeviceList& AudioDevices() const = 0;
  // Closes the stream and makes the back end of the settings' driver type, with its devices.
  virtual void CreateAudioDriver() = 0;
  // (Re)opens the stream with the current settings; on success they become the active ones.
  virtual AudioOutput::EOpen ApplyAudioSettings() = 0;
  virtual bool IsStreamOpen() const = 0;
  // Why the last stream open failed.
  virtual std::string AudioError() const = 0;

  // Whether both MIDI port objects exist; their port lists ("off" first), as ListMidiPorts
  // last took them.
  virtual bool HasMidiPorts() const = 0;
  // Takes both port lists anew: the ports present now.
  virtual void ListMidiPorts() = 0;
  virtual const std::vector<std::string>& MidiInputNames() const = 0;
  virtual const std::vector<std::string>& MidiOutputNames() const = 0;
  // Closes the port and opens the named one at once.
  virtual MidiPorts::ESelect SelectMidiInput(const std::string& name) = 0;
  virtual MidiPorts::ESelect SelectMidiOutput(const std::string& name) = 0;
  // The driver type the MIDI port objects were made for.
  virtual uint16_t MidiDriverType() const = 0;
  // Makes both MIDI port objects anew for the settings' driver type (the plug-in gets the
  // new output object), lists their ports and opens the settings' ports.
  virtual void RecreateMidiPorts() = 0;
  // Opens the settings' ports again; a port that is absent stays off and keeps its name.
  virtual void SelectSavedMidiPorts() = 0;

  virtual bool WriteSettingsIni() = 0;
};
