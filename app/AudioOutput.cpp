/*
 * Drives one RtAudio output stream for the plug-in. CreateDriver replaces the back end and
 * ProbeDevices fills its device list. ApplySettings finds the settings' device by name and hands
 * it to OpenStream. OpenStream checks the channel pair, reconfigures the plug-in and the renderer,
 * then opens and starts the stream, whose static Callback counts each call and renders into the
 * buffer. StopStream and CloseStream first check, by watching whether that count still moves,
 * whether a JACK stream is already being closed by the library, and leave it alone if so.
 */
#include "AudioOutput.h"

#include <rtaudio/RtAudio.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "kit/plug/IPlugBase.h"

namespace {

constexpr unsigned kStereo = 2;

RtAudio::Api ApiOfDriver(uint16_t driverType)
{
  // Any driver type other than JACK maps to PulseAudio.
  return driverType == AppSettings::kDriverJack ? RtAudio::UNIX_JACK : RtAudio::LINUX_PULSE;
}

} // namespace

AudioOutput::AudioOutput(Diagnostics& diagnostics) : mRenderer(diagnostics) {}

AudioOutput::~AudioOutput()
{
  CloseStream();
}

int AudioOutput::StreamRate(const AppSettings& settings, const AudioDevice& device) const
{
  const int saved = ParseLeadingDigits(settings.mSampleRate);
  // On JACK the server's rate, the back end's one rate of every device, is the only rate
  // there is: a file written for another server must not leave the program silent.
  if (!mJack || device.mSampleRates.empty() || static_cast<int>(device.mSampleRates.front()) == saved)
    return saved;
  const int serverRate = static_cast<int>(device.mSampleRates.front());
  std::printf("gantrix: the JACK server runs at %i Hz: the stream plays at that rate (the settings say %s)\n",
              serverRate, settings.mSampleRate.c_str());
  std::fflush(stdout);
  return serverRate;
}

int AudioOutput::BlockFrames(const AppSettings& settings)
{
  // The signal vector size is tried first, then the I/O vector size. For example, a signal size of
  // "0" with an I/O size of "512" yields 512, if 512 lies within the kit's limit. When neither is
  // in range, the kit's default block size is used.
  for (const std::string* size : {&settings.mSignalVectorSize, &settings.mIOVectorSize})
  {
    const int frames = ParseLeadingDigits(*size);
    if (frames >= 1 && frames <= IPlugBase::kMaxBlockSize)
      return frames;
  }
  return IPlugBase::kDefaultBlockSize;
}

void AudioOutput::CreateDriver(uint16_t driverType)
{
  // The stream is closed while the old back end still exists, because CloseStream works through
  // mAudio.
  CloseStream();
  mAudio.reset();
  mJack = false;
  mDevices.Clear();
  const RtAudio::Api api = ApiOfDriver(driverType);
  try
  {
    auto audio = std::make_unique<RtAudio>(api);
    // RtAudio falls back to another back end when this one is missing: that is not the
    // user's choice.
    if (audio->getCurrentApi() == api)
    {
      mAudio = std::move(audio);
      mJack = api == RtAudio::UNIX_JACK;
    }
    else
      std::fprintf(stderr, "gantrix: the %s back end is not available; running without audio\n",
                   RtAudio::getApiDisplayName(api).c_str());
  }
  catch (const RtAudioError& error)
  {
    error.printMessage();
  }
}

void AudioOutput::ProbeDevices()
{
  try
  {
    mDevices.Probe(mAudio.get());
  }
  catch (const RtAudioError& error)
  {
    error.printMessage();
    mDevices.Clear();
  }
}

AudioOutput::EOpen AudioOutput::ApplySettings(const AppSettings& settings, IPlugBase* plug)
{
  // The lookup uses the exact name, so "Default Device" resolves to the copy at list position 0.
  const int device = mDevices.Find(settings.mOutputDevice);
  if (device < 0)
  {
    std::printf("gantrix: the audio output device \"%s\" is not present; running without audio\n",
                settings.mOutputDevice.c_str());
    std::fflush(stdout);
    return EOpen::kDeviceAbsent;
  }
  return OpenStream(device, settings, plug) ? EOpen::kOpened : EOpen::kFailed;
}

bool AudioOutput::OpenStream(int device, const AppSettings& settings, IPlugBase* plug)
{
  CloseStream();
  mLastError.clear();
  if (!mAudio || device < 0 || device >= mDevices.Count())
  {
    mLastError = "there is no such audio device";
    return false;
  }
  const AudioDevice& info = mDevices.At(device);
  const int sampleRate = StreamRate(settings, info);
  mStreamRate = sampleRate;
  const int blockFrames = BlockFrames(settings);
  // This is the size asked for. openStream receives its address and may store the size the back
  // end granted.
  mBufferFrames = static_cast<unsigned>(ParseLeadingDigits(settings.mIOVectorSize));

  std::fprintf(stderr, "\ntrying to start audio stream @ %i sr, %u iovs, %i sigvs\noutdev = %u:%s\n", sampleRate,
               mBufferFrames, ParseLeadingDigits(settings.mSignalVectorSize), info.mId, info.mName.c_str());

  // The stream plays on the left channel and the next one; the back end does not check a
  // pair beyond the device's channels everywhere.
  const unsigned firstChannel = settings.mOutputChannelL - 1u;
  if (settings.mOutputChannelL < 1 || settings.mOutputChannelL + 1u > info.mOutputChannels)
  {
    mLastError = "\"" + info.mName + "\" has " + std::to_string(info.mOutputChannels) +
                 " output channels: it cannot play on channels " + std::to_string(settings.mOutputChannelL) +
                 " and " + std::to_string(settings.mOutputChannelL + 1u);
    std::fprintf(stderr, "gantrix: %s\n", mLastError.c_str());
    return false;
  }

  if (plug)
  {
    // The plug-in is reconfigured only after CloseStream at the top has ended any running stream,
    // and before the renderer is prepared for the new block length.
    plug->Suspend();
    plug->ChangeBlockSize(blockFrames);
    plug->ChangeSampleRate(sampleRate);
  }
  mRenderer.Prepare(plug, blockFrames);

  RtAudio::StreamParameters output;
  output.deviceId = info.mId;
  output.nChannels = kStereo;
  output.firstChannel = firstChannel;
  RtAudio::StreamOptions options;
  options.flags = RTAUDIO_NONINTERLEAVED;
  options.streamName = kStreamName;
  try
  {
    mAudio->openStream(&output, nullptr, RTAUDIO_FLOAT64, static_cast<unsigned>(sampleRate), &mBufferFrames,
                       &AudioOutput::Callback, this, &options);
    // Resume comes after the open and before the start, so the first callback meets a resumed
    // plug-in.
    if (plug)
      plug->Resume();
    mAudio->startStream();
  }
  catch (const RtAudioError& error)
  {
    error.printMessage();
    mLastError = error.getMessage();
    // CloseStream does not clear mLastError, so the message kept here survives for the caller.
    CloseStream();
    return false;
  }
  catch (const std::exception& error)
  {
    std::fprintf(stderr, "gantrix: the audio stream cannot be opened: %s\n", error.what());
    mLastError = error.what();
    CloseStream();
    return false;
  }
  return true;
}

bool AudioOutput::CallbacksGoOn() const
{
  // JACK calls every period while it runs: a few periods without a call, and it is gone.
  const int periodMs = mStreamRate > 0 ? static_cast<int>(1000LL * mBufferFrames / mStreamRate) : 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(4 * periodMs + 200);
  const uint64_t seen = mCallbacks.load(std::memory_order_relaxed);
  while (std::chrono::steady_clock::now() < limit)
  {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (mCallbacks.load(std::memory_order_relaxed) != seen)
      return true;
  }
  return false;
}

bool AudioOutput::ClosedByTheAudioLibrary()
{
  // Only a running JACK stream whose callbacks have stalled counts. In every other case the caller
  // stops or closes the stream itself.
  if (!mJack || !mAudio->isStreamRunning() || CallbacksGoOn())
    return false;
  // Its thread takes milliseconds; the bound only keeps a stuck one from holding the program.
  for (int wait = 0; wait < 500 && mAudio->isStreamOpen(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (mAudio->isStreamOpen())
    std::fprintf(stderr, "gantrix: the JACK server is gone and the audio stream is still closing; "
                         "it is left to close\n");
  return true;
}

void AudioOutput::StopStream()
{
  if (!mAudio || ClosedByTheAudioLibrary())
    return;
  try
  {
    if (mAudio->isStreamRunning())
      mAudio->stopStream();
  }
  catch (const RtAudioError& error)
  {
    error.printMessage();
  }
}

void AudioOutput::CloseStream()
{
  if (!mAudio || ClosedByTheAudioLibrary())
    return;
  try
  {
    if (mAudio->isStreamRunning())
      mAudio->abortStream();
  }
  catch (const RtAudioError& error)
  {
    error.printMessage();
  }
  // A separate try block means that a failed abort still lets the close be attempted.
  try
  {
    if (mAudio->isStreamOpen())
      mAudio->closeStream();
  }
  catch (const RtAudioError& error)
  {
    error.printMessage();
  }
}

bool AudioOutput::IsStreamOpen() const
{
  return mAudio && mAudio->isStreamOpen();
}

bool AudioOutput::IsStreamRunning() const
{
  return mAudio && mAudio->isStreamRunning();
}

int AudioOutput::Callback(void* output, void* /*input*/, unsigned frames, double /*streamTime*/, unsigned status,
                          void* user)
{
  auto* self = static_cast<AudioOutput*>(user);
  // The count is read on the GUI thread by CallbacksGoOn. A nonzero status is passed on to the
  // renderer, and returning 0 keeps the stream running.
  self->mCallbacks.fetch_add(1, std::memory_order_relaxed);
  self->mRenderer.Render(static_cast<double*>(output), frames, status != 0);
  return 0;
}
