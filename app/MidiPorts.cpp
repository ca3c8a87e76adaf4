/*
 * Owns the RtMidi input and output objects. Open and CreateObjects make them with the chosen API;
 * Probe, Find and Select map names to port numbers, with 0 kept for "off"; Recreate and
 * CloseForShutdown tear them down. Input flows InputCallback, then OnInput, then into the plug-in
 * under its mutex. Errors reach OnError, which prints and sets mErrorReported on the GUI thread
 * (Select uses this to spot failed opens) and only counts on other threads. Every change to the
 * output port sits between the gate's BeginChange and EndChange.
 */
#include "MidiPorts.h"

#include <rtmidi/RtMidi.h>

#include <cstdio>

#include "AppSettings.h"
#include "Diagnostics.h"
#include "JackServer.h"
#include "MidiInputFilter.h"
#include "MidiPortLookup.h"
#include "kit/plug/IPlugBase.h"

namespace {

// The ALSA back end adds the client and port numbers ("Synth:Synth MIDI 1 24:0"); they change
// from one session to the next, so the settings keep the name without them.
std::string PortName(bool jack, std::string name)
{
  if (jack)
    return name;
  // Example: "Synth:Synth MIDI 1 24:0" splits at the last blank; "24:0" has one inner colon and
  // only digits, so the name becomes "Synth:Synth MIDI 1". A last word such as "1" or "a:b" stays.
  const size_t blank = name.rfind(' ');
  if (blank == std::string::npos)
    return name;
  const std::string numbers = name.substr(blank + 1);
  const size_t colon = numbers.find(':');
  const bool digitsOnly = colon != std::string::npos && colon > 0 && colon + 1 < numbers.size() &&
                          numbers.find_first_not_of("0123456789:") == std::string::npos &&
                          numbers.find(':', colon + 1) == std::string::npos;
  return digitsOnly ? name.substr(0, blank) : name;
}

// Position i is port number i; two identical devices get distinct texts.
template <typename Port>
std::vector<std::string> CurrentPortNames(Port* port, bool jack)
{
  std::vector<std::string> names;
  const unsigned count = port->getPortCount();
  for (unsigned number = 0; number < count; ++number)
    names.push_back(PortName(jack, port->getPortName(number)));
  return DistinctPortNames(names);
}

template <typename Port>
int FindPort(Port* port, bool jack, const std::string& name)
{
  // "off" answers 0 even when no port object exists.
  if (name == MidiPorts::kOff)
    return 0;
  if (!port)
    return -1;
  const int number = FindPortName(CurrentPortNames(port, jack), name);
  // Adding 1 skips "off" at position 0, matching ListPorts' lists.
  return number < 0 ? -1 : number + 1;
}

template <typename Port>
void ListPorts(Port* port, bool jack, std::vector<std::string>* names)
{
  names->assign(1, MidiPorts::kOff);
  for (std::string& name : CurrentPortNames(port, jack))
    names->push_back(std::move(name));
}

void InputCallback(double /*timeStamp*/, std::vector<unsigned char>* message, void* user)
{
  if (message)
    static_cast<MidiPorts*>(user)->OnInput(*message);
}

void InputErrorCallback(RtMidiError::Type /*type*/, const std::string& text, void* user)
{
  static_cast<MidiPorts*>(user)->OnError(true, text);
}

void OutputErrorCallback(RtMidiError::Type /*type*/, const std::string& text, void* user)
{
  static_cast<MidiPorts*>(user)->OnError(false, text);
}

} // namespace

MidiPorts::MidiPorts(Diagnostics& diagnostics) : mDiagnostics(diagnostics), mGuiThread(std::this_thread::get_id()) {}

MidiPorts::~MidiPorts()
{
  CloseForShutdown();
  // The output object goes last, after CloseForShutdown has closed its port.
  mOut.reset();
}

bool MidiPorts::Open(uint16_t driverType)
{
  // Objects once made are kept and their API is not changed; Recreate deletes them first so that
  // Open builds new ones.
  if (mIn || mOut)
    return true;
  mDriverType = driverType;
  const bool preferJack = driverType == AppSettings::kDriverJack;
  // The preferred API is tried first, then the other; the first pair built in full wins.
  return CreateObjects(preferJack) || CreateObjects(!preferJack);
}

bool MidiPorts::Recreate(uint16_t driverType, const std::function<void(RtMidiOut*)>& handOver)
{
  if (mIn)
  {
    // The callback is cancelled before the port closes, so no message reaches OnInput while the
    // object is deleted.
    mIn->cancelCallback();
    mIn->closePort();
    // Its thread stops with it.
    mIn.reset();
  }
  // No send starts until the new object is in the plug-in's hands.
  mOutputGate.BeginChange();
  if (mOut)
    mOut->closePort();
  // The plug-in drops its pointer before the object is deleted and gets the new one afterwards,
  // both while the gate holds sends back.
  handOver(nullptr);
  mOut.reset();
  const bool opened = Open(driverType);
  handOver(mOut.get());
  // false: no output port is open after recreation.
  mOutputGate.EndChange(false);
  Probe();
  return opened;
}

bool MidiPorts::CreateObjects(bool jack)
{
  if (jack && !JackServerAnswers())
  {
    std::fprintf(stderr, "gantrix: no JACK server answers: no JACK MIDI ports\n");
    return false;
  }
  const RtMidi::Api api = jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA;
  try
  {
    auto in = std::make_unique<RtMidiIn>(api, kInputClient);
    auto out = std::make_unique<RtMidiOut>(api, kOutputClient);
    // Errors come here from now on instead of being printed and thrown on any thread.
    in->setErrorCallback(InputErrorCallback, this);
    out->setErrorCallback(OutputErrorCallback, this);
    in->setCallback(InputCallback, this);
    // RtMidi is told to skip SysEx, timing and active-sensing messages.
    in->ignoreTypes(true, true, true);
    mIn = std::move(in);
    mOut = std::move(out);
    mJack = jack;
    return true;
  }
  catch (const RtMidiError& error)
  {
    error.printMessage();
    return false;
  }
}

void MidiPorts::Probe()
{
  mInputNames.clear();
  mOutputNames.clear();
  if (!mIn || !mOut)
    return;
  ListPorts(mIn.get(), mJack, &mInputNames);
  ListPorts(mOut.get(), mJack, &mOutputNames);
}

int MidiPorts::FindInput(const std::string& name) const
{
  return FindPort(mIn.get(), mJack, name);
}

int MidiPorts::FindOutput(const std::string& name) const
{
  return FindPort(mOut.get(), mJack, name);
}

MidiPorts::ESelect MidiPorts::SelectInput(const std::string& name)
{
  // The lookup runs before the port is closed; a result of -1 or 0 still leaves the port closed.
  const int position = FindInput(name);
  if (!mIn)
    return ESelect::kNoPortObject;
  CloseInput();
  if (position < 0)
    return ESelect::kAbsent;
  if (position == 0)
    return ESelect::kOff;
  // openPort runs on the GUI thread, so an error it raises reaches OnError here and sets the flag
  // checked below.
  mErrorReported = false;
  mIn->openPort(static_cast<unsigned>(position - 1), kInputPort);
  if (mErrorReported || !mIn->isPortOpen())
  {
    CloseInput();
    return ESelect::kFailed;
  }
  return ESelect::kOpened;
}

MidiPorts::ESelect MidiPorts::SelectOutput(const std::string& name)
{
  const int position = FindOutput(name);
  if (!mOut)
    return ESelect::kNoPortObject;
  CloseOutput();
  if (position < 0)
    return ESelect::kAbsent;
  if (position == 0)
    return ESelect::kOff;
  // The gate is held across the open so that no send reaches a half-opened port; EndChange learns
  // whether the port ended up open.
  mOutputGate.BeginChange();
  mErrorReported = false;
  mOut->openPort(static_cast<unsigned>(position - 1), kOutputPort);
  const bool opened = !mErrorReported && mOut->isPortOpen();
  // A failed open is closed fully, leaving the port closed as kFailed promises.
  if (!opened)
    mOut->closePort();
  mOutputGate.EndChange(opened);
  return opened ? ESelect::kOpened : ESelect::kFailed;
}

void MidiPorts::CloseInput()
{
  if (mIn)
    mIn->closePort();
}

void MidiPorts::CloseOutput()
{
  if (!mOut)
    return;
  mOutputGate.BeginChange();
  mOut->closePort();
  mOutputGate.EndChange(false);
}

void MidiPorts::SetReceiver(IPlugBase* plug, const ChannelSetting* inputChannel)
{
  // The channel is stored first, so the input thread that sees the plug-in also sees its channel
  // setting.
  mInputChannel.store(inputChannel);
  mReceiver.store(plug);
}

void MidiPorts::CloseForShutdown()
{
  if (mIn)
  {
    mIn->cancelCallback();
    mIn->closePort();
    // Its thread stops with it: after this no message reaches the plug-in.
    mIn.reset();
  }
  // The receiver is cleared only after the input object, whose thread delivers to it, is gone.
  mReceiver.store(nullptr);
  CloseOutput();
}

void MidiPorts::OnInput(const std::vector<unsigned char>& bytes)
{
  if (bytes.empty())
    return;
  IMidiMsg msg;
  // Any length outside 1 to 3 is counted together with that length; empty messages returned above
  // without a count.
  if (!MakeInputMessage(bytes.data(), bytes.size(), &msg))
  {
    mDiagnostics.CountUnexpectedMidiLength(bytes.size());
    return;
  }
  const ChannelSetting* channel = mInputChannel.load();
  // Without a channel setting the filter uses 0, so every message passes.
  if (!PassesInputChannel(msg.mStatus, channel ? channel->Get() : 0))
    return;
  IPlugBase* plug = mReceiver.load();
  if (!plug)
    return;
  // The plug-in's mutex is held around ProcessMidiMsg, the same lock the audio renderer's
  // processing call takes.
  WDL_MutexLock lock(plug->GetMutex());
  plug->ProcessMidiMsg(&msg);
}

void MidiPorts::OnError(bool input, const std::string& text)
{
  // On the GUI thread printing is allowed, and the flag tells SelectInput or SelectOutput that the
  // open failed; elsewhere the error is only counted, by direction.
  if (std::this_thread::get_id() == mGuiThread)
  {
    std::fprintf(stderr, "\n%s\n\n", text.c_str());
    mErrorReported = true;
    return;
  }
  mDiagnostics.Count(input ? Diagnostics::kMidiInputErrors : Diagnostics::kMidiOutputErrors);
}
