#pragma once
// A host for the setup dialog with the devices and ports a test gives it: for each driver
// type, the devices its back end reports and the MIDI ports of its API. It keeps the
// program's rules (a stream opens only on a present device and becomes the active settings;
// MIDI ports are found by the program's lookup rule) and records what the dialog did.

#include <map>
#include <string>
#include <vector>

#include "MidiPortLookup.h"
#include "setup/SetupDialogHost.h"

class SetupHostStandIn : public SetupDialogHost
{
public:
  struct Backend
  {
    std::vector<AudioDevice> mDevices; // as the back end reports them
    int mDefaultOutput = -1;
    std::vector<std::string> mMidiInputs; // without "off"
    std::vector<std::string> mMidiOutputs;
  };

  static AudioDevice Device(const std::string& name, unsigned channels, std::vector<unsigned> rates = {44100, 48000})
  {
    AudioDevice device;
    device.mName = name;
    device.mProbed = true;
    device.mOutputChannels = channels;
    device.mSampleRates = std::move(rates);
    return device;
  }

  // The program as it runs after a start: back end, devices and MIDI ports of the settings'
  // driver type, the saved ports open, the stream open when the device is present.
  void Start()
  {
    CreateAudioDriver();
    RecreateMidiPorts();
    ApplyAudioSettings();
    mDriverCreations = 0;
    mStreamOpens = 0;
    mMidiRecreations = 0;
    mPortSelections.clear();
  }

  // ---- SetupDialogHost ----
  AppSettings& Settings() override { return mSettings; }
  AppSettings& SettingsBackup() override { return mBackup; }
  const AppSettings& ActiveSettings() const override { return mActive; }

  const AudioDeviceList& AudioDevices() const override { return mDevices; }
  void CreateAudioDriver() override
  {
    mStreamOpen = false;
    const Backend& backend = mBackends[mSettings.mDriverType];
    mDevices.Assign(backend.mDevices, backend.mDefaultOutput);
    ++mDriverCreations;
  }
  AudioOutput::EOpen ApplyAudioSettings() override
  {
    if (mDevices.Find(mSettings.mOutputDevice) < 0)
      return AudioOutput::EOpen::kDeviceAbsent;
    ++mStreamOpens;
    mStreamOpen = !mStreamFails;
    if (!mStreamOpen)
      return AudioOutput::EOpen::kFailed;
    mActive = mSettings;
    return AudioOutput::EOpen::kOpened;
  }
  bool IsStreamOpen() const override { return mStreamOpen; }
  std::string AudioError() const override { return "the device is busy"; }

  bool HasMidiPorts() const override { return mMidiPorts; }
  const std::vector<std::string>& MidiInputNames() const override { return mInputNames; }
  const std::vector<std::string>& MidiOutputNames() const override { return mOutputNames; }
  MidiPorts::ESelect SelectMidiInput(const std::string& name) override { return Select("in", name); }
  MidiPorts::ESelect SelectMidiOutput(const std::string& name) override { return Select("out", name); }
  uint16_t MidiDriverType() const override { return mMidiDriverType; }
  void ListMidiPorts() override
  {
    const Backend& backend = mBackends[mMidiDriverType];
    mInputNames.assign(1, MidiPorts::kOff);
    mInputNames.insert(mInputNames.end(), backend.mMidiInputs.begin(), backend.mMidiInputs.end());
    mOutputNames.assign(1, MidiPorts::kOff);
    mOutputNames.insert(mOutputNames.end(), backend.mMidiOutputs.begin(), backend.mMidiOutputs.end());
  }
  void RecreateMidiPorts() override
  {
    mMidiDriverType = mSettings.mDriverType;
    ListMidiPorts();
    ++mMidiRecreations;
    SelectSavedMidiPorts();
  }
  void SelectSavedMidiPorts() override
  {
    SelectMidiInput(mSettings.mMidiInputDevice);
    SelectMidiOutput(mSettings.mMidiOutputDevice);
  }
  bool WriteSettingsIni() override
  {
    mWritten.push_back(mSettings);
    return true;
  }

  std::map<uint16_t, Backend> mBackends;
  AppSettings mSettings, mBackup, mActive;
  bool mStreamFails = false;
  bool mMidiPorts = true;

  // What the dialog did.
  int mDriverCreations = 0;
  int mStreamOpens = 0;
  int mMidiRecreations = 0;
  // "in:<name>" / "out:<name>" for each port selection, in order.
  std::vector<std::string> mPortSelections;
  // The port open on each side ("off" when closed).
  std::map<std::string, std::string> mOpenPorts;
  std::vector<AppSettings> mWritten;

private:
  MidiPorts::ESelect Select(const std::string& side, const std::string& name)
  {
    mPortSelections.push_back(side + ":" + name);
    mOpenPorts[side] = MidiPorts::kOff;
    // The ports present now, as the library reports them.
    const Backend& backend = mBackends[mMidiDriverType];
    std::vector<std::string> names(1, MidiPorts::kOff);
    const std::vector<std::string>& present = side == "in" ? backend.mMidiInputs : backend.mMidiOutputs;
    names.insert(names.end(), present.begin(), present.end());
    const int position = FindPortName(names, name);
    if (position < 0)
      return MidiPorts::ESelect::kAbsent;
    if (position == 0)
      return MidiPorts::ESelect::kOff;
    mOpenPorts[side] = names[static_cast<size_t>(position)];
    return MidiPorts::ESelect::kOpened;
  }

  AudioDeviceList mDevices;
  bool mStreamOpen = false;
  uint16_t mMidiDriverType = 0;
  std::vector<std::string> mInputNames, mOutputNames;
};
