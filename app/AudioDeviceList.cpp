/*
 * Builds the device list from an RtAudio back end. Probe asks each device number for its
 * description and keeps a placeholder name when that query throws. Assign then puts a copy of the
 * default output device, renamed "Default Device", in front of the reported devices and records
 * which positions offer output. Find searches that whole list by exact name, so a saved "Default
 * Device" matches the copy at position 0.
 */
#include "AudioDeviceList.h"

#include <rtaudio/RtAudio.h>

#include <cstdio>

#include "AppSettings.h"

namespace {

bool OffersOutput(const AudioDevice& device)
{
  return device.mProbed && device.mOutputChannels > 0;
}

} // namespace

void AudioDeviceList::Clear()
{
  mDevices.clear();
  mOutputDevices.clear();
}

void AudioDeviceList::Probe(RtAudio* audio)
{
  Clear();
  if (!audio)
    return;

  std::vector<AudioDevice> reported;
  // The back end marks its default output in the descriptions: asking RtAudio for it again
  // would probe every device a second time (on JACK, a client connection each).
  unsigned defaultId = 0;
  // Only the first device that reports itself as the default output is taken.
  bool defaultMarked = false;
  const unsigned count = audio->getDeviceCount();
  for (unsigned id = 0; id < count; ++id)
  {
    AudioDevice device;
    device.mId = id;
    try
    {
      const RtAudio::DeviceInfo info = audio->getDeviceInfo(id);
      device.mName = info.name;
      device.mProbed = info.probed;
      device.mOutputChannels = info.outputChannels;
      device.mSampleRates = info.sampleRates;
      if (info.isDefaultOutput && !defaultMarked)
      {
        defaultId = id;
        defaultMarked = true;
      }
    }
    catch (const RtAudioError& error)
    {
      // The device stays unprobed with zero output channels, so it is listed under a placeholder
      // name but never offered for output.
      error.printMessage();
      device.mName = "device " + std::to_string(id);
    }
    if (!device.mProbed)
      std::printf("%s: Probe Status = Unsuccessful\n", device.mName.c_str());
    reported.push_back(std::move(device));
  }

  Assign(std::move(reported), defaultMarked ? static_cast<int>(defaultId) : -1);
  std::fflush(stdout);
}

void AudioDeviceList::Assign(std::vector<AudioDevice> reported, int defaultOutput)
{
  Clear();
  if (defaultOutput >= 0 && defaultOutput < static_cast<int>(reported.size()) &&
      OffersOutput(reported[static_cast<size_t>(defaultOutput)]))
  {
    // This is a copy, so the device still appears again under its own name. For example, devices A
    // and B with B as default, both offering output, give "Default Device", A, B and output
    // positions 0, 1 and 2.
    AudioDevice defaultDevice = reported[static_cast<size_t>(defaultOutput)];
    defaultDevice.mName = AppSettings::kDefaultDevice;
    mDevices.push_back(std::move(defaultDevice));
  }
  for (AudioDevice& device : reported)
    mDevices.push_back(std::move(device));
  for (int position = 0; position < Count(); ++position)
    if (OffersOutput(At(position)))
      mOutputDevices.push_back(position);
}

int AudioDeviceList::Find(const std::string& name) const
{
  for (int position = 0; position < Count(); ++position)
    if (At(position).mName == name)
      return position;
  return -1;
}
