#pragma once
// A JACK client of the test on a private server: a MIDI output that sends what the test
// queues, a MIDI input and two audio inputs that record everything with its frame time, and
// the frame time at which other clients' ports were registered. Its process callback only
// copies into fixed buffers (no allocation, no lock); the test reads what was published.

#include <jack/jack.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class JackTestClient
{
public:
  struct MidiEvent
  {
    uint64_t mFrame = 0;
    uint8_t mBytes[3] = {};
    int mSize = 0;
  };
  static constexpr size_t kMaxAudioFrames = 44100 * 40;
  static constexpr size_t kMaxMidiEvents = 1 << 16;

  // Opens a client of a unique name on the server and activates it.
  explicit JackTestClient(const std::string& server);
  ~JackTestClient();
  JackTestClient(const JackTestClient&) = delete;
  JackTestClient& operator=(const JackTestClient&) = delete;

  bool Ok() const { return mClient != nullptr; }
  // "client:port" of one of its ports: "midi_out", "midi_in", "left", "right".
  std::string Port(const char* shortName) const;
  bool Connect(const std::string& source, const std::string& destination);
  bool PortExists(const std::string& name) const;
  std::vector<std::string> Connections(const std::string& port) const;
  uint64_t FrameTime() const;

  // Sent in the next cycle, in order, at offset 0.
  void Send(std::initializer_list<uint8_t> bytes);
  std::vector<MidiEvent> Received() const;
  // Audio recorded since activation: frame time of its first frame, and the frames.
  uint64_t AudioStartFrame() const { return mAudioStartFrame.load(); }
  size_t AudioFrames() const { return mAudioFrames.load(); }
  const float* Left() const { return mLeft.get(); }
  const float* Right() const { return mRight.get(); }
  // The frame time at which a port of that name was registered, 0 while it has not been.
  uint64_t RegisteredFrame(const std::string& port) const;
  // How often a port of that name was registered (a stream reopened registers its ports
  // anew).
  int RegistrationCount(const std::string& port) const;
  // Cycles in which the server reported an xrun.
  long Xruns() const { return mXruns.load(); }

private:
  static int Process(jack_nframes_t frames, void* self);
  static void OnRegistration(jack_port_id_t port, int registered, void* self);
  static int OnXrun(void* self);

  jack_client_t* mClient = nullptr;
  jack_port_t* mMidiOut = nullptr;
  jack_port_t* mMidiIn = nullptr;
  jack_port_t* mLeftIn = nullptr;
  jack_port_t* mRightIn = nullptr;

  // Test thread -> process callback: a single-producer, single-consumer ring.
  static constexpr size_t kSendSlots = 256;
  MidiEvent mSendRing[kSendSlots];
  std::atomic<size_t> mSendWrite{0};
  std::atomic<size_t> mSendRead{0};

  std::unique_ptr<MidiEvent[]> mReceived;
  std::atomic<size_t> mReceivedCount{0};
  std::unique_ptr<float[]> mLeft;
  std::unique_ptr<float[]> mRight;
  std::atomic<size_t> mAudioFrames{0};
  std::atomic<uint64_t> mAudioStartFrame{0};
  std::atomic<long> mXruns{0};

  mutable std::mutex mRegistrationMutex; // notification thread and test thread
  std::vector<std::pair<std::string, uint64_t>> mRegistrations;
};
