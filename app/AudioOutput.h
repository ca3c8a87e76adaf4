#pragma once
// The program's audio output through RtAudio: the back end of the chosen driver type
// (0 PulseAudio, 1 JACK), its device list, and one output-only stream of two non-interleaved
// 64-bit float channels that plays the plug-in. The JACK client, and the PulseAudio
// stream, are named "Gantrix"; on JACK its ports "outport 0" and "outport 1" are connected
// to the chosen device's playback ports.
//
// Opening a stream takes the plug-in through the kit's life cycle: suspend, the new sample
// rate and block size, reset and resume, all while no stream runs, so the callback never
// meets a half-changed plug-in.
//
// Threads: every operation on the GUI thread, never with the plug-in lock held (closing a
// JACK stream waits for the process cycle, which may wait for that lock). The callback runs
// on the audio library's thread.

#include <atomic>
#include <memory>
#include <string>

#include "AppSettings.h"
#include "AudioDeviceList.h"
#include "AudioRenderer.h"

class Diagnostics;
class IPlugBase;
class RtAudio;

class AudioOutput
{
public:
  static constexpr const char* kStreamName = "Gantrix";

  explicit AudioOutput(Diagnostics& diagnostics);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Closes the stream and replaces the back end by the one of the driver type (any value
  // but JACK means PulseAudio). The device list is emptied; ProbeDevices fills it.
  void CreateDriver(uint16_t driverType);
  void ProbeDevices();
  const AudioDeviceList& Devices() const { return mDevices; }

  enum class EOpen
  {
    kOpened,       // the stream runs
    kDeviceAbsent, // no device of that name: nothing was tried, an open stream runs on
    kFailed,       // the stream could not be opened or started: no stream runs (LastError)
  };
  // Opens and starts the stream on the settings' output device for the plug-in, closing an
  // open stream first; on JACK at the server's rate, whatever rate the settings hold. A
  // device that is absent or a stream that fails is also printed.
  EOpen ApplySettings(const AppSettings& settings, IPlugBase* plug);
  // The same on a device position of the list; false when it failed.
  bool OpenStream(int device, const AppSettings& settings, IPlugBase* plug);
  // Why the last open failed, in the audio library's words.
  const std::string& LastError() const { return mLastError; }

  // Stops the stream and lets it play out (the program's end); errors are printed.
  void StopStream();
  // Aborts a running stream and closes it.
  void CloseStream();
  bool IsStreamOpen() const;
  bool IsStreamRunning() const;
  // The device buffer the back end granted at the last open (JACK keeps its own period).
  unsigned BufferFrames() const { return mBufferFrames; }

  // The length of the plug-in's blocks: the signal vector size, else (0 or beyond the kit's
  // limit) the device buffer asked for, else the kit's default block.
  static int BlockFrames(const AppSettings& settings);

private:
  // A JACK server that went away under a running stream makes RtAudio close the stream on a
  // thread of its own. Stopping the stream then would wait for a callback that never comes,
  // and closing it would race that thread: true when the stream was left to it (the wait
  // for it is bounded). The server is not asked with a client of our own: after a server
  // died, libjack's next client open frees every client the process still has, the
  // stream's too, under that thread.
  bool ClosedByTheAudioLibrary();
  // The running stream's callback comes again within a few periods (GUI thread).
  bool CallbacksGoOn() const;
  // The settings' rate; on JACK the server's.
  int StreamRate(const AppSettings& settings, const AudioDevice& device) const;
  static int Callback(void* output, void* input, unsigned frames, double streamTime, unsigned status, void* user);

  std::unique_ptr<RtAudio> mAudio;
  AudioDeviceList mDevices;
  AudioRenderer mRenderer;
  unsigned mBufferFrames = 0;
  int mStreamRate = 0;
  // The stream's callbacks so far (audio thread; read on the GUI thread).
  std::atomic<uint64_t> mCallbacks{0};
  bool mJack = false; // the back end is JACK's
  std::string mLastError;
};
