#include "IPlugStandalone.h"

#include <rtmidi/RtMidi.h>

#include "IMidiOutputGate.h"

IPlugInstanceInfo IPlugStandalone::InstanceInfo(IPlugHost* host)
{
  IPlugInstanceInfo info;
  info.mHost = host;
  info.mHasHostClock = false;
  info.mIdleFromAudio = true;
  return info;
}

IPlugStandalone::IPlugStandalone(const IPlugStandaloneInstanceInfo& info)
  : mMidiOut(info.mRTMidiOut), mMidiOutChannel(info.mMidiOutChan)
{
}

IPlugStandalone::~IPlugStandalone()
{
  delete mPlug;
}

std::unique_ptr<IPlugStandalone> IPlugStandalone::Create(const IPlugStandaloneInstanceInfo& info, const PlugMaker& make)
{
  std::unique_ptr<IPlugStandalone> form(new IPlugStandalone(info));
  IPlugBase* plug = make ? make(InstanceInfo(form.get())) : nullptr;
  // A maker that failed deleted what it had begun: nothing of it may be touched.
  form->mPlug = plug;
  if (!plug)
    return nullptr;
  return form;
}

bool IPlugStandalone::SendMidiMsg(const IMidiMsg& msg)
{
  IMidiMsg out = msg;
  const unsigned channelSetting =
    mMidiOutChannel ? std::atomic_ref<uint16_t>(*mMidiOutChannel).load(std::memory_order_relaxed) : 0;
  if (channelSetting >= 1 && channelSetting <= 16 && out.mStatus >= 0x80 && out.mStatus <= 0xEF)
    out.mStatus = static_cast<uint8_t>((out.mStatus & 0xF0) | (channelSetting - 1));

  // Each message goes out with its own length: a program change or channel pressure sent
  // as three bytes arrives malformed on JACK and as a second message on ALSA.
  const size_t length = static_cast<size_t>(out.Length());
  if (length == 0)
    return false;
  const unsigned char bytes[3] = {out.mStatus, out.mData1, out.mData2};
  if (!mMidiOutGate)
  {
    RtMidiOut* midiOut = mMidiOut.load(std::memory_order_acquire);
    if (!midiOut)
      return false;
    midiOut->sendMessage(bytes, length);
    return true;
  }
  if (!mMidiOutGate->BeginSend())
    return false;
  struct SendEnd
  {
    IMidiOutputGate* mGate;
    ~SendEnd() { mGate->EndSend(); }
  } sendEnd{mMidiOutGate};
  // Read inside the gate: the object is handed over only while no send is under way.
  RtMidiOut* midiOut = mMidiOut.load(std::memory_order_acquire);
  if (!midiOut)
    return false;
  midiOut->sendMessage(bytes, length);
  return true;
}
