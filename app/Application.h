#pragma once
// The stand-alone program's life: it owns the three settings records, the audio output, the
// MIDI ports and the plug-in, creates and connects them in a fixed order, runs the main
// window, and takes everything down in the order that keeps every callback away from a
// deleted object.
//
// Threads: every operation on the GUI thread (the program's main thread). The audio and
// MIDI threads reach only the plug-in, the renderer and the channel settings.

#include <atomic>
#include <memory>
#include <string>

#include "AppSettings.h"
#include "AudioOutput.h"
#include "Diagnostics.h"
#include "MidiPorts.h"
#include "setup/SetupDialogHost.h"

class Gantrix;
class IPlugStandalone;

class Application : public SetupDialogHost
{
public:
  // settings: as read from the ini file at iniPath.
  Application(std::string iniPath, const AppSettings& settings);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The audio back end and its devices, the MIDI ports and their lists, the plug-in with
  // program 0, the saved MIDI ports and the audio stream, in this order (the devices are
  // listed on a thread of their own beside the MIDI ports and the plug-in). False, with a
  // message, when the plug-in cannot be made; a missing device or server only leaves that
  // part silent.
  bool Start();
  // The main window with the editor, then the GUI loop until the window is closed or stop
  // is raised; once the window shows, a message box says why there is no sound when the
  // stream did not open at start. False when the window cannot open.
  bool Run(const std::atomic<bool>& stop);
  // Stream stopped, MIDI input deleted and output closed, stream closed, what was counted
  // reported, plug-in deleted.
  // Called by the destructor when not called before.
  void Shutdown();

  // ---- For the setup dialog (see SetupDialogHost). ----
  // The current settings: edited in place, never replaced (the plug-in and the MIDI input
  // read their channel fields).
  AppSettings& Settings() override { return mSettings; }
  // Taken when the dialog opens, restored on Cancel.
  AppSettings& SettingsBackup() override { return mSettingsBackup; }
  // The settings of the last successful stream start.
  const AppSettings& ActiveSettings() const override { return mActiveSettings; }
  AudioOutput& Audio() { return mAudio; }
  MidiPorts& Midi() { return mMidi; }
  Gantrix* Plugin() const { return mPlugin; }
  const std::string& IniPath() const { return mIniPath; }

  const AudioDeviceList& AudioDevices() const override { return mAudio.Devices(); }
  // A new back end for the settings' driver type (the stream closes), and its devices.
  void CreateAudioDriver() override;
  // Opens and starts the stream with the current settings; on success they become the
  // active settings. The one way a stream is (re)opened.
  AudioOutput::EOpen ApplyAudioSettings() override;
  bool IsStreamOpen() const override { return mAudio.IsStreamOpen(); }
  std::string AudioError() const override { return mAudio.LastError(); }

  bool HasMidiPorts() const override { return mMidi.HasPortObjects(); }
  void ListMidiPorts() override { mMidi.Probe(); }
  const std::vector<std::string>& MidiInputNames() const override { return mMidi.InputNames(); }
  const std::vector<std::string>& MidiOutputNames() const override { return mMidi.OutputNames(); }
  MidiPorts::ESelect SelectMidiInput(const std::string& name) override { return mMidi.SelectInput(name); }
  MidiPorts::ESelect SelectMidiOutput(const std::string& name) override { return mMidi.SelectOutput(name); }
  uint16_t MidiDriverType() const override { return mMidi.DriverType(); }
  // Both MIDI objects anew for the settings' driver type; the plug-in's output object
  // changes hands inside the output gate, never under the plug-in lock.
  void RecreateMidiPorts() override;
  // Opens the saved MIDI ports. A saved port that is absent keeps its name in the settings
  // (the port is off for this run), so a start before the synthesizer or the JACK server
  // never loses the user's choice.
  void SelectSavedMidiPorts() override;
  bool WriteSettingsIni() override;

private:
  void OnMenuCommand(int command);
  // What the audio and MIDI threads and the plug-in's queues counted since the last report.
  void ReportDiagnostics();

  // Why the stream did not open at start (an empty title: it did).
  struct Silence
  {
    std::string mTitle;
    std::string mText;
  };

  std::string mIniPath;
  Diagnostics mDiagnostics;
  AppSettings mSettings;
  AppSettings mSettingsBackup;
  AppSettings mActiveSettings;
  // Declared before the plug-in: it owns the output object the plug-in borrows.
  MidiPorts mMidi;
  AudioOutput mAudio;
  // The program's form: it owns the plug-in, mPlugin.
  std::unique_ptr<IPlugStandalone> mForm;
  Gantrix* mPlugin = nullptr;
  Silence mSilence;
};
