#include "SetupDialog.h"

#include <string>
#include <vector>

#include "AudioProblem.h"
#include "MidiPortLookup.h"
#include "SetupDialogHost.h"
#include "SetupDialogLayout.h"
#include "kit/graphics/IGraphics.h"

namespace {

// The fixed sizes the lists offer, in frames.
constexpr const char* gIOVectorSizes[] = {"32", "64", "128", "256", "512", "1024", "2048", "4096", "8192"};
constexpr const char* gSignalVectorSizes[] = {"16", "32", "64", "128", "256", "512", "1024"};
constexpr uint16_t kDriverTypes[] = {AppSettings::kDriverPulse, AppSettings::kDriverJack};
constexpr const char* kAllChannels = "all";
constexpr int kMidiChannels = 16;
// After the name of a saved port that is absent.
constexpr const char* kNotPresent = " (not present)";

template <size_t N>
int IndexOfText(const char* const (&texts)[N], const std::string& text)
{
  for (size_t i = 0; i < N; ++i)
    if (text == texts[i])
      return static_cast<int>(i);
  return -1;
}

class SetupDialog
{
public:
  SetupDialog(IGraphics& graphics, SetupDialogHost& host) : mGraphics(graphics), mHost(host) {}

  void OnInitDialog(IDialog& dialog)
  {
    // A keyboard plugged in or a program started since the last opening is listed.
    if (mHost.HasMidiPorts())
      mHost.ListMidiPorts();
    FillSetupDialog(dialog);
    mHost.SettingsBackup() = mHost.Settings();
  }

  void OnCommand(IDialog& dialog, int id, IDialog::ENotification notification)
  {
    if (id == IDialog::kIDOk)
      OnOk(dialog);
    else if (id == IDialog::kIDCancel)
      OnCancel(dialog);
    else if (id == IDC_APPLY)
      OnApply(dialog);
    // The lists act on a new selection only. "ASIO Config..." has no counterpart here: it
    // stays disabled.
    else if (notification == IDialog::kSelectionChanged)
      OnSelection(dialog, id, dialog.GetCurSel(id));
  }

private:
  AppSettings& Settings() { return mHost.Settings(); }

  // ---- Filling the lists ----

  void FillSetupDialog(IDialog& dialog)
  {
    for (uint16_t type : kDriverTypes)
      dialog.AddString(IDC_DRIVER_TYPE, AudioProblem::DriverName(type));
    dialog.SetCurSel(IDC_DRIVER_TYPE, Settings().mDriverType);
    FillAudioLists(dialog);
    FillMidiLists(dialog);
  }

  void FillAudioLists(IDialog& dialog)
  {
    FillDriverControls(dialog);
    dialog.ResetContent(IDC_IO_VECTOR_SIZE);
    for (const char* size : gIOVectorSizes)
      dialog.AddString(IDC_IO_VECTOR_SIZE, size);
    dialog.SetCurSel(IDC_IO_VECTOR_SIZE, IndexOfText(gIOVectorSizes, Settings().mIOVectorSize));
    dialog.ResetContent(IDC_SIGNAL_VECTOR_SIZE);
    for (const char* size : gSignalVectorSizes)
      dialog.AddString(IDC_SIGNAL_VECTOR_SIZE, size);
    dialog.SetCurSel(IDC_SIGNAL_VECTOR_SIZE, IndexOfText(gSignalVectorSizes, Settings().mSignalVectorSize));
  }

  // The output devices with the chosen one selected (else the first, the setting
  // unchanged), and the channels and rates of the selected one.
  void FillDriverControls(IDialog& dialog)
  {
    dialog.EnableControl(IDC_ASIO_CONFIG, false);
    dialog.ResetContent(IDC_OUTPUT_DEVICE);
    const AudioDeviceList& devices = mHost.AudioDevices();
    int selected = -1;
    for (int position : devices.OutputDevices())
    {
      const std::string& name = devices.At(position).mName;
      const int item = dialog.AddString(IDC_OUTPUT_DEVICE, name.c_str());
      if (selected < 0 && name == Settings().mOutputDevice)
        selected = item;
    }
    if (selected < 0 && !devices.OutputDevices().empty())
      selected = 0;
    dialog.SetCurSel(IDC_OUTPUT_DEVICE, selected);
    const AudioDevice* device =
      selected >= 0 ? &devices.At(devices.OutputDevices()[static_cast<size_t>(selected)]) : nullptr;
    FillOutputChannelLists(dialog, device);
    FillSampleRateList(dialog, device);
  }

  // "Output 1 (L)" offers 1 .. n - 1 and "Output 2 (R)" 1 .. n, so that the pair of adjacent
  // channels always exists. No device: both stay empty.
  void FillOutputChannelLists(IDialog& dialog, const AudioDevice* device)
  {
    dialog.ResetContent(IDC_OUTPUT_LEFT);
    dialog.ResetContent(IDC_OUTPUT_RIGHT);
    if (!device)
      return;
    const int channels = static_cast<int>(device->mOutputChannels);
    for (int channel = 1; channel <= channels; ++channel)
    {
      const std::string text = std::to_string(channel);
      if (channel < channels)
        dialog.AddString(IDC_OUTPUT_LEFT, text.c_str());
      dialog.AddString(IDC_OUTPUT_RIGHT, text.c_str());
    }
    dialog.SetCurSel(IDC_OUTPUT_LEFT, Settings().mOutputChannelL - 1);
    dialog.SetCurSel(IDC_OUTPUT_RIGHT, Settings().mOutputChannelR - 1);
  }

  void FillSampleRateList(IDialog& dialog, const AudioDevice* device)
  {
    dialog.ResetContent(IDC_SAMPLE_RATE);
    if (!device)
      return;
    int selected = -1;
    for (unsigned rate : device->mSampleRates)
    {
      const std::string text = std::to_string(rate);
      const int item = dialog.AddString(IDC_SAMPLE_RATE, text.c_str());
      if (selected < 0 && text == Settings().mSampleRate)
        selected = item;
    }
    dialog.SetCurSel(IDC_SAMPLE_RATE, selected);
  }

  // Only with both port objects. Filling never changes the settings: a saved port that is
  // absent stays chosen and is listed, marked, after the ports that are there.
  void FillMidiLists(IDialog& dialog)
  {
    for (int id : {IDC_MIDI_INPUT, IDC_MIDI_OUTPUT, IDC_MIDI_INPUT_CHANNEL, IDC_MIDI_OUTPUT_CHANNEL})
      dialog.ResetContent(id);
    mInputPorts.clear();
    mOutputPorts.clear();
    if (!mHost.HasMidiPorts())
      return;
    FillPortList(dialog, IDC_MIDI_INPUT, mHost.MidiInputNames(), Settings().mMidiInputDevice, &mInputPorts);
    FillPortList(dialog, IDC_MIDI_OUTPUT, mHost.MidiOutputNames(), Settings().mMidiOutputDevice, &mOutputPorts);
    for (int id : {IDC_MIDI_INPUT_CHANNEL, IDC_MIDI_OUTPUT_CHANNEL})
    {
      dialog.AddString(id, kAllChannels);
      for (int channel = 1; channel <= kMidiChannels; ++channel)
        dialog.AddString(id, std::to_string(channel).c_str());
    }
    dialog.SetCurSel(IDC_MIDI_INPUT_CHANNEL, Settings().mMidiInputChannel.Get());
    dialog.SetCurSel(IDC_MIDI_OUTPUT_CHANNEL, Settings().mMidiOutputChannel.Get());
  }

  // ports: the port name of each item, in the list's order.
  void FillPortList(IDialog& dialog, int id, const std::vector<std::string>& names, const std::string& saved,
                    std::vector<std::string>* ports)
  {
    *ports = names;
    for (const std::string& name : names)
      dialog.AddString(id, name.c_str());
    int selected = FindPortName(names, saved);
    if (selected < 0)
    {
      selected = dialog.AddString(id, (saved + kNotPresent).c_str());
      ports->push_back(saved);
    }
    dialog.SetCurSel(id, selected);
  }

  void RefillPortList(IDialog& dialog, int id)
  {
    const bool input = id == IDC_MIDI_INPUT;
    dialog.ResetContent(id);
    FillPortList(dialog, id, input ? mHost.MidiInputNames() : mHost.MidiOutputNames(),
                 input ? Settings().mMidiInputDevice : Settings().mMidiOutputDevice,
                 input ? &mInputPorts : &mOutputPorts);
  }

  // ---- Choices ----

  // index: the list's selection, -1 when it has none (the setting then stays).
  void OnSelection(IDialog& dialog, int id, int index)
  {
    if (index < 0)
      return;
    AppSettings& settings = Settings();
    const std::string text = dialog.GetItemText(id, index);
    switch (id)
    {
      case IDC_DRIVER_TYPE:
        OnDriverType(dialog, index);
        break;
      case IDC_OUTPUT_DEVICE:
        settings.mOutputDevice = text;
        settings.mOutputChannelL = 1;
        settings.mOutputChannelR = 2;
        FillDriverControls(dialog);
        break;
      case IDC_IO_VECTOR_SIZE:
      case IDC_SIGNAL_VECTOR_SIZE:
        OnVectorSize(dialog);
        break;
      case IDC_SAMPLE_RATE:
        settings.mSampleRate = text;
        break;
      case IDC_OUTPUT_LEFT:
        settings.mOutputChannelL = static_cast<uint16_t>(index + 1);
        settings.mOutputChannelR = static_cast<uint16_t>(index + 2);
        dialog.SetCurSel(IDC_OUTPUT_RIGHT, settings.mOutputChannelR - 1);
        break;
      case IDC_OUTPUT_RIGHT:
        // The right channel always follows the left one.
        dialog.SetCurSel(IDC_OUTPUT_RIGHT, settings.mOutputChannelR - 1);
        break;
      case IDC_MIDI_INPUT:
        OnMidiPort(dialog, id, PortOfItem(mInputPorts, index), &settings.mMidiInputDevice);
        break;
      case IDC_MIDI_OUTPUT:
        OnMidiPort(dialog, id, PortOfItem(mOutputPorts, index), &settings.mMidiOutputDevice);
        break;
      case IDC_MIDI_INPUT_CHANNEL:
        settings.mMidiInputChannel.Set(static_cast<uint16_t>(index));
        break;
      case IDC_MIDI_OUTPUT_CHANNEL:
        settings.mMidiOutputChannel.Set(static_cast<uint16_t>(index));
        break;
      default:
        break;
    }
  }

  // The new back end at once (the stream closes) with its first output device, if it has
  // any: on an empty list the device setting stays.
  void OnDriverType(IDialog& dialog, int index)
  {
    AppSettings& settings = Settings();
    if (index == settings.mDriverType)
      return;
    settings.mDriverType = static_cast<uint16_t>(index);
    mHost.CreateAudioDriver();
    mAudioChanged = true;
    const AudioDeviceList& devices = mHost.AudioDevices();
    if (!devices.OutputDevices().empty())
      settings.mOutputDevice = devices.At(devices.OutputDevices().front()).mName;
    settings.mOutputChannelL = 1;
    settings.mOutputChannelR = 2;
    FillAudioLists(dialog);
  }

  // The plug-in's blocks may not be longer than the device buffer: a signal vector size
  // above the IO vector size falls back to the smallest, and its list shows no choice. A
  // list without selection stands for its stored setting.
  void OnVectorSize(IDialog& dialog)
  {
    AppSettings& settings = Settings();
    const int ioIndex = dialog.GetCurSel(IDC_IO_VECTOR_SIZE);
    const int signalIndex = dialog.GetCurSel(IDC_SIGNAL_VECTOR_SIZE);
    const std::string io = ioIndex >= 0 ? dialog.GetItemText(IDC_IO_VECTOR_SIZE, ioIndex) : settings.mIOVectorSize;
    const std::string signal =
      signalIndex >= 0 ? dialog.GetItemText(IDC_SIGNAL_VECTOR_SIZE, signalIndex) : settings.mSignalVectorSize;
    settings.mIOVectorSize = io;
    if (ParseLeadingDigits(io) < ParseLeadingDigits(signal))
    {
      settings.mSignalVectorSize = gSignalVectorSizes[0];
      dialog.SetCurSel(IDC_SIGNAL_VECTOR_SIZE, -1);
    }
    else
    {
      settings.mSignalVectorSize = signal;
    }
  }

  static std::string PortOfItem(const std::vector<std::string>& ports, int index)
  {
    return index < static_cast<int>(ports.size()) ? ports[static_cast<size_t>(index)] : MidiPorts::kOff;
  }

  // The port changes at once; the choice stays the user's even when the port cannot be
  // opened. One that went away since the lists were taken is listed anew, marked.
  void OnMidiPort(IDialog& dialog, int id, const std::string& name, std::string* saved)
  {
    *saved = name;
    mMidiPortsChanged = true;
    const MidiPorts::ESelect result =
      id == IDC_MIDI_INPUT ? mHost.SelectMidiInput(name) : mHost.SelectMidiOutput(name);
    if (result != MidiPorts::ESelect::kAbsent)
      return;
    mHost.ListMidiPorts();
    RefillPortList(dialog, IDC_MIDI_INPUT);
    RefillPortList(dialog, IDC_MIDI_OUTPUT);
  }

  // ---- Apply, OK, Cancel ----

  void OnApply(IDialog& dialog)
  {
    StartStream(true);
    FollowDriverWithMidi(dialog);
  }

  // Reopens the stream when the settings differ from those it runs with, or when none
  // runs. A stream that fails, or a device that is not there, keeps the dialog open: the
  // user may choose again or cancel.
  void OnOk(IDialog& dialog)
  {
    if ((!AudioSettingsEqual(mHost.ActiveSettings(), Settings()) || !mHost.IsStreamOpen()) && !StartStream(true))
      return;
    FollowDriverWithMidi(dialog);
    dialog.EndDialog(IDialog::kIDOk);
  }

  // Puts back the settings, and the stream and ports they had, when anything changed.
  void OnCancel(IDialog& dialog)
  {
    dialog.EndDialog(IDialog::kIDCancel);
    AppSettings& settings = Settings();
    const AppSettings& backup = mHost.SettingsBackup();
    const bool settingsChanged = !AudioSettingsEqual(settings, backup) || !MidiSettingsEqual(settings, backup);
    if (!settingsChanged && !mAudioChanged && !mMidiPortsChanged)
      return;
    const bool portsChanged = mMidiPortsChanged || settings.mMidiInputDevice != backup.mMidiInputDevice ||
                              settings.mMidiOutputDevice != backup.mMidiOutputDevice;
    settings = backup;
    mHost.CreateAudioDriver();
    // The settings of before: a device that was absent then was already reported.
    StartStream(false);
    if (mHost.MidiDriverType() != settings.mDriverType)
      mHost.RecreateMidiPorts();
    else if (portsChanged)
      mHost.SelectSavedMidiPorts();
  }

  // False, after saying so, when the stream could not be opened, or (reportAbsent) when
  // the device is not there, so that no silence goes unexplained.
  bool StartStream(bool reportAbsent)
  {
    mAudioChanged = true;
    const AudioOutput::EOpen result = mHost.ApplyAudioSettings();
    if (result == AudioOutput::EOpen::kOpened || (result == AudioOutput::EOpen::kDeviceAbsent && !reportAbsent))
      return true;
    const std::string text =
      AudioProblem::Describe(Settings(), result, static_cast<int>(mHost.AudioDevices().OutputDevices().size()),
                             mHost.AudioError(), false);
    mGraphics.ShowMessageBox(text.c_str(), AudioProblem::Title(result), IGraphics::kMB_OK | IGraphics::kMB_ICONERROR);
    return false;
  }

  // MIDI goes through the driver type's API: the port objects are made anew when they were
  // made for another driver type, or could not be made before.
  void FollowDriverWithMidi(IDialog& dialog)
  {
    if (mHost.HasMidiPorts() && mHost.MidiDriverType() == Settings().mDriverType)
      return;
    mHost.RecreateMidiPorts();
    mMidiPortsChanged = true;
    FillMidiLists(dialog);
  }

  IGraphics& mGraphics;
  SetupDialogHost& mHost;
  // The stream or back end changed while the dialog was open.
  bool mAudioChanged = false;
  // A MIDI port was chosen, or the port objects made anew, while the dialog was open.
  bool mMidiPortsChanged = false;
  // The port name of each item of the two port lists.
  std::vector<std::string> mInputPorts;
  std::vector<std::string> mOutputPorts;
};

} // namespace

int RunAudioMidiSetup(IGraphics& graphics, SetupDialogHost& host)
{
  IDialog dialog = SetupDialogLayout::MakeDialog();
  SetupDialog setup(graphics, host);
  dialog.SetHandlers([&setup](IDialog& d) { setup.OnInitDialog(d); },
                     [&setup](IDialog& d, int id, IDialog::ENotification notification) {
                       setup.OnCommand(d, id, notification);
                     });
  const int result = graphics.RunModalDialog(dialog);
  if (result == IDialog::kIDOk)
    host.WriteSettingsIni();
  return result;
}
