/*
 * Opens a JACK client with one MIDI output, one MIDI input and two audio inputs, and hands data
 * between the test thread and JACK's threads. The process callback drains a lock-free ring that
 * Send fills, and appends incoming MIDI and audio to fixed arrays whose counts only grow. Readers
 * load each count with acquire before copying, so every slot below it is complete. Port
 * registrations arrive on the notification thread and are stored under a mutex. Xruns are counted
 * for the retry helper.
 */
#include "JackTestClient.h"

#include <jack/midiport.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

JackTestClient::JackTestClient(const std::string& server)
  : mReceived(new MidiEvent[kMaxMidiEvents]), mLeft(new float[kMaxAudioFrames]()), mRight(new float[kMaxAudioFrames]())
{
  // The pid and a per-process serial make the name unique across test processes and across clients
  // within one process.
  static std::atomic<int> serial{0};
  const std::string name = "gxtest-" + std::to_string(getpid()) + "-" + std::to_string(serial.fetch_add(1));
  jack_status_t status{};
  // The server is named explicitly and never started: the constructor fails when that server is
  // not running.
  mClient = jack_client_open(name.c_str(), static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
                             server.c_str());
  if (!mClient)
    return;
  mMidiOut = jack_port_register(mClient, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  mMidiIn = jack_port_register(mClient, "midi_in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  mLeftIn = jack_port_register(mClient, "left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  mRightIn = jack_port_register(mClient, "right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  // JACK only accepts callbacks set before jack_activate, so they are registered here.
  jack_set_process_callback(mClient, &JackTestClient::Process, this);
  jack_set_port_registration_callback(mClient, &JackTestClient::OnRegistration, this);
  jack_set_xrun_callback(mClient, &JackTestClient::OnXrun, this);
  // Any failed port or a failed activation closes the client; Ok() then reports false.
  if (!mMidiOut || !mMidiIn || !mLeftIn || !mRightIn || jack_activate(mClient) != 0)
  {
    jack_client_close(mClient);
    mClient = nullptr;
  }
}

JackTestClient::~JackTestClient()
{
  if (mClient)
    jack_client_close(mClient);
}

std::string JackTestClient::Port(const char* shortName) const
{
  // Uses the name the server actually assigned to the client.
  return std::string(jack_get_client_name(mClient)) + ":" + shortName;
}

bool JackTestClient::Connect(const std::string& source, const std::string& destination)
{
  const int result = jack_connect(mClient, source.c_str(), destination.c_str());
  // EEXIST means the ports were already connected, which counts as success.
  return result == 0 || result == EEXIST;
}

bool JackTestClient::PortExists(const std::string& name) const
{
  return jack_port_by_name(mClient, name.c_str()) != nullptr;
}

std::vector<std::string> JackTestClient::Connections(const std::string& port) const
{
  std::vector<std::string> names;
  jack_port_t* handle = jack_port_by_name(mClient, port.c_str());
  if (!handle)
    return names;
  const char** connections = jack_port_get_all_connections(mClient, handle);
  for (const char** name = connections; name && *name; ++name)
    names.push_back(*name);
  jack_free(connections);
  // Sorting gives a stable order for comparing against an expected list.
  std::sort(names.begin(), names.end());
  return names;
}

uint64_t JackTestClient::FrameTime() const
{
  return jack_frame_time(mClient);
}

void JackTestClient::Send(std::initializer_list<uint8_t> bytes)
{
  const size_t write = mSendWrite.load(std::memory_order_relaxed);
  // The ring is full when 256 events wait, for example write 300 against read 44. The event is
  // then dropped, as is one of more than 3 bytes.
  if (write - mSendRead.load(std::memory_order_acquire) >= kSendSlots || bytes.size() > 3)
    return;
  MidiEvent& slot = mSendRing[write % kSendSlots];
  slot.mSize = static_cast<int>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), slot.mBytes);
  // The release store publishes the filled slot to the process callback.
  mSendWrite.store(write + 1, std::memory_order_release);
}

std::vector<JackTestClient::MidiEvent> JackTestClient::Received() const
{
  const size_t count = mReceivedCount.load(std::memory_order_acquire);
  return std::vector<MidiEvent>(mReceived.get(), mReceived.get() + count);
}

uint64_t JackTestClient::RegisteredFrame(const std::string& port) const
{
  std::lock_guard<std::mutex> lock(mRegistrationMutex);
  // Returns the frame of the first registration under that name.
  for (const auto& [name, frame] : mRegistrations)
    if (name == port)
      return frame;
  return 0;
}

int JackTestClient::RegistrationCount(const std::string& port) const
{
  std::lock_guard<std::mutex> lock(mRegistrationMutex);
  return static_cast<int>(std::count_if(mRegistrations.begin(), mRegistrations.end(),
                                        [&](const auto& registration) { return registration.first == port; }));
}

int JackTestClient::Process(jack_nframes_t frames, void* self)
{
  auto* client = static_cast<JackTestClient*>(self);
  const uint64_t cycleStart = jack_last_frame_time(client->mClient);

  void* out = jack_port_get_buffer(client->mMidiOut, frames);
  jack_midi_clear_buffer(out);
  // Acquire pairs with Send's release, so every slot before write is complete. Every event goes
  // out at offset 0 of this cycle.
  const size_t write = client->mSendWrite.load(std::memory_order_acquire);
  size_t read = client->mSendRead.load(std::memory_order_relaxed);
  for (; read != write; ++read)
  {
    const MidiEvent& event = client->mSendRing[read % kSendSlots];
    jack_midi_event_write(out, 0, event.mBytes, static_cast<size_t>(event.mSize));
  }
  // Releasing the read index frees the slots for Send.
  client->mSendRead.store(read, std::memory_order_release);

  void* in = jack_port_get_buffer(client->mMidiIn, frames);
  const uint32_t events = jack_midi_get_event_count(in);
  size_t count = client->mReceivedCount.load(std::memory_order_relaxed);
  // Input beyond kMaxMidiEvents is no longer stored. Longer messages such as SysEx keep only their
  // first 3 bytes.
  for (uint32_t i = 0; i < events && count < kMaxMidiEvents; ++i)
  {
    jack_midi_event_t event;
    if (jack_midi_event_get(&event, in, i) != 0)
      continue;
    MidiEvent& slot = client->mReceived[count++];
    // Absolute frame time: cycle start plus the event's offset within the buffer.
    slot.mFrame = cycleStart + event.time;
    slot.mSize = static_cast<int>(std::min<size_t>(event.size, 3));
    std::memcpy(slot.mBytes, event.buffer, static_cast<size_t>(slot.mSize));
  }
  client->mReceivedCount.store(count, std::memory_order_release);

  size_t recorded = client->mAudioFrames.load(std::memory_order_relaxed);
  // The first cycle fixes the frame time of recorded frame 0.
  if (recorded == 0)
    client->mAudioStartFrame.store(cycleStart, std::memory_order_relaxed);
  // Clamps to the remaining room: 1763990 recorded of 1764000 with a 256-frame cycle takes 10, and
  // every later cycle takes 0.
  const size_t take = std::min<size_t>(frames, kMaxAudioFrames - recorded);
  const auto* left = static_cast<const float*>(jack_port_get_buffer(client->mLeftIn, frames));
  const auto* right = static_cast<const float*>(jack_port_get_buffer(client->mRightIn, frames));
  std::memcpy(client->mLeft.get() + recorded, left, take * sizeof(float));
  std::memcpy(client->mRight.get() + recorded, right, take * sizeof(float));
  client->mAudioFrames.store(recorded + take, std::memory_order_release);
  return 0;
}

void JackTestClient::OnRegistration(jack_port_id_t port, int registered, void* self)
{
  auto* client = static_cast<JackTestClient*>(self);
  // Unregistrations are ignored, so the recorded list only grows.
  if (!registered)
    return;
  jack_port_t* handle = jack_port_by_id(client->mClient, port);
  // The port may already be gone by the time the notification thread runs.
  if (!handle)
    return;
  const uint64_t now = jack_frame_time(client->mClient);
  std::lock_guard<std::mutex> lock(client->mRegistrationMutex);
  client->mRegistrations.emplace_back(jack_port_name(handle), now);
}

int JackTestClient::OnXrun(void* self)
{
  // Runs on a JACK thread; the counter is atomic for Xruns() on the test thread.
  static_cast<JackTestClient*>(self)->mXruns.fetch_add(1);
  return 0;
}
