#include "Application.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>
#include <utility>

#include "AudioProblem.h"
#include "MainWindow.h"
#include "MakePlug.h"
#include "SettingsIni.h"
#include "StopSignals.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"
#include "kit/standalone/IPlugStandalone.h"
#include "setup/SetupDialog.h"

Application::Application(std::string iniPath, const AppSettings& settings)
  : mIniPath(std::move(iniPath)), mSettings(settings), mMidi(mDiagnostics), mAudio(mDiagnostics)
{
}

Application::~Application()
{
  Shutdown();
}

bool Application::Start()
{
  // Asking the back end for its devices takes long (on JACK, a server connection per
  // question): it runs beside the MIDI ports and the plug-in, which do not touch the audio
  // object, and is done before the stream opens (a jthread: joined however this ends).
  std::jthread audioProbe([this] {
    try
    {
      CreateAudioDriver();
    }
    catch (const std::exception& error)
    {
      std::fprintf(stderr, "gantrix: the audio devices cannot be listed: %s\n", error.what());
    }
  });
  mMidi.Open(mSettings.mDriverType);
  mMidi.Probe();

  mForm = MakePlug(mMidi.OutputObject(), mSettings.mMidiOutputChannel.Address());
  mPlugin = mForm ? static_cast<Gantrix*>(mForm->Plug()) : nullptr;
  if (mPlugin)
  {
    mForm->SetMidiOutputGate(mMidi.OutputGate());
    mMidi.SetReceiver(mPlugin, &mSettings.mMidiInputChannel);
    mPlugin->RestorePreset(0);
    SelectSavedMidiPorts();
  }
  audioProbe.join();
  if (!mPlugin)
  {
    std::fprintf(stderr, "gantrix: the plug-in could not be created\n");
    return false;
  }
  const AudioOutput::EOpen opened = ApplyAudioSettings();
  if (opened != AudioOutput::EOpen::kOpened)
    mSilence = {AudioProblem::Title(opened),
                AudioProblem::Describe(mSettings, opened, static_cast<int>(mAudio.Devices().OutputDevices().size()),
                                       mAudio.LastError(), true)};
  return true;
}

bool Application::Run(const std::atomic<bool>& stop)
{
  if (!mPlugin || !OpenMainWindow(*mPlugin, [this](int command) { OnMenuCommand(command); }))
    return false;
  // A stop signal also ends an open dialog, menu or message box, whose loop keeps the GUI
  // loop waiting.
  IGraphics* graphics = mPlugin->GetGUI();
  SetStopCallback([graphics] { graphics->CancelModal(); });
  // What the audio and MIDI threads counted, at most once a second.
  auto nextReport = std::chrono::steady_clock::now();
  RunMainWindow(*mPlugin, stop, [&] {
    // Once the window shows: why it plays no sound, if it does not.
    if (!mSilence.mTitle.empty())
    {
      const Silence silence = std::exchange(mSilence, Silence());
      graphics->ShowMessageBox(silence.mText.c_str(), silence.mTitle.c_str(),
                               IGraphics::kMB_OK | IGraphics::kMB_ICONERROR);
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < nextReport)
      return;
    ReportDiagnostics();
    nextReport = now + std::chrono::seconds(1);
  });
  SetStopCallback(nullptr);
  return true;
}

void Application::Shutdown()
{
  // No callback may reach the plug-in once it is deleted: the stream stops and the MIDI
  // input object goes first. None of this runs under the plug-in lock.
  mAudio.StopStream();
  mMidi.CloseForShutdown();
  mAudio.CloseStream();
  ReportDiagnostics();
  mPlugin = nullptr;
  mForm.reset();
}

void Application::ReportDiagnostics()
{
  if (mPlugin)
    mDiagnostics.Observe(Diagnostics::kMidiInputDropped, static_cast<uint64_t>(mPlugin->GetDroppedMidiInCount()));
  mDiagnostics.Report(stdout);
}

void Application::CreateAudioDriver()
{
  mAudio.CreateDriver(mSettings.mDriverType);
  mAudio.ProbeDevices();
}

AudioOutput::EOpen Application::ApplyAudioSettings()
{
  const AudioOutput::EOpen result = mAudio.ApplySettings(mSettings, mPlugin);
  if (result == AudioOutput::EOpen::kOpened)
    mActiveSettings = mSettings;
  return result;
}

void Application::RecreateMidiPorts()
{
  IPlugStandalone* form = mForm.get();
  mMidi.Recreate(mSettings.mDriverType, [form](RtMidiOut* output) {
    if (form)
      form->SetMidiOutput(output);
  });
  SelectSavedMidiPorts();
}

void Application::SelectSavedMidiPorts()
{
  struct Side
  {
    const char* mWhat;
    const std::string& mName;
    MidiPorts::ESelect mResult;
  };
  const Side sides[] = {{"input", mSettings.mMidiInputDevice, mMidi.SelectInput(mSettings.mMidiInputDevice)},
                        {"output", mSettings.mMidiOutputDevice, mMidi.SelectOutput(mSettings.mMidiOutputDevice)}};
  for (const Side& side : sides)
  {
    if (side.mResult == MidiPorts::ESelect::kAbsent)
      std::printf("gantrix: the MIDI %s \"%s\" is not present; it stays off for now\n", side.mWhat,
                  side.mName.c_str());
    else if (side.mResult == MidiPorts::ESelect::kFailed)
      std::printf("gantrix: the MIDI %s \"%s\" cannot be opened; it stays off\n", side.mWhat, side.mName.c_str());
  }
  std::fflush(stdout);
}

bool Application::WriteSettingsIni()
{
  return ::WriteSettingsIni(mIniPath, mSettings);
}

void Application::OnMenuCommand(int command)
{
  if (command != IDM_AUDIO_MIDI_SETUP || !mPlugin || !mPlugin->GetGUI())
    return;
  RunAudioMidiSetup(*mPlugin->GetGUI(), *this);
}
