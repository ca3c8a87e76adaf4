/*
 * Builds the message box title and text for a stream that did not open. Describe picks one of
 * three texts: a failed open, a back end that offers no output device, or an absent named device.
 */
#include "AudioProblem.h"

namespace AudioProblem {

namespace {

constexpr const char* kSetupCommand = "\"Audio/MIDI Setup...\"";

} // namespace

const char* DriverName(uint16_t driverType)
{
  return driverType == AppSettings::kDriverJack ? "JACK" : "PulseAudio";
}

const char* Title(AudioOutput::EOpen result)
{
  // Any result other than kFailed gets the no-output title.
  return result == AudioOutput::EOpen::kFailed ? kStreamFailureTitle : kNoOutputTitle;
}

std::string Describe(const AppSettings& settings, AudioOutput::EOpen result, int outputDevices,
                     const std::string& error, bool atStart)
{
  const std::string driver = DriverName(settings.mDriverType);
  // At start the text names the setup command, for example "...choose another device in
  // "Audio/MIDI Setup..."."; otherwise the sentence simply ends after the advice.
  const std::string where = atStart ? std::string(" in ") + kSetupCommand : std::string();
  if (result == AudioOutput::EOpen::kFailed)
    return "The audio stream could not be opened on \"" + settings.mOutputDevice + "\" (" + driver + ") at " +
           settings.mSampleRate + " Hz:\n" + error + "\nGantrix plays no sound until other settings are applied" +
           where + ".";
  // When the back end offers no output device, that is reported instead of the missing device
  // name, since choosing another device could not help.
  if (outputDevices == 0)
  {
    const std::string server = settings.mDriverType == AppSettings::kDriverJack ? "the JACK server"
                                                                                : "the PulseAudio (or PipeWire) server";
    return driver + " offers no audio output device, so Gantrix plays no sound.\nStart " + server +
           ", or choose another driver type" + where + ".";
  }
  return "The " + driver + " output device \"" + settings.mOutputDevice +
         "\" is not present, so Gantrix plays no sound.\nConnect it, or choose another device" + where + ".";
}

} // namespace AudioProblem
