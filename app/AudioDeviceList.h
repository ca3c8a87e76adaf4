#pragma once
// The audio devices of the chosen back end, as the setup dialog lists them: first "Default
// Device", the back end's default output device under that name (when it has one), then
// every device the back end reports, in its order.
//
// Threads: the GUI thread.

#include <string>
#include <vector>

class RtAudio;

struct AudioDevice
{
  std::string mName;
  unsigned mId = 0; // the back end's device number
  bool mProbed = false;
  unsigned mOutputChannels = 0;
  std::vector<unsigned> mSampleRates; // in the back end's order
};

class AudioDeviceList
{
public:
  // Asks the back end for its devices (audio may be null: no devices). A device that
  // cannot be probed is listed by name but not offered for output, and its name and
  // ": Probe Status = Unsuccessful" go to standard output.
  void Probe(RtAudio* audio);
  // The devices a back end reported, in its order, and the position of its default output
  // among them (-1: none): what Probe lists after asking.
  void Assign(std::vector<AudioDevice> reported, int defaultOutput);
  void Clear();

  int Count() const { return static_cast<int>(mDevices.size()); }
  // The device at a list position; position 0 .. Count() - 1.
  const AudioDevice& At(int position) const { return mDevices[static_cast<size_t>(position)]; }
  // The positions of the devices offered for output: probed, with at least one output channel.
  const std::vector<int>& OutputDevices() const { return mOutputDevices; }
  // The position of the first device of that name (exact), among all devices; -1 when none.
  int Find(const std::string& name) const;

private:
  std::vector<AudioDevice> mDevices;
  std::vector<int> mOutputDevices;
};
