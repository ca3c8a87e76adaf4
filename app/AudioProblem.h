#pragma once
// What the user is told when the program plays no sound: the driver type and the device,
// what went wrong, and what to do about it. The same words at start and in the setup
// dialog. GUI thread.

#include <cstdint>
#include <string>

#include "AppSettings.h"
#include "AudioOutput.h"

namespace AudioProblem {

inline constexpr const char* kNoOutputTitle = "No audio output!";
inline constexpr const char* kStreamFailureTitle = "Cannot open audio stream!";

// "PulseAudio" or "JACK", as the setup dialog lists the driver types.
const char* DriverName(uint16_t driverType);

// The title and the text of the message box after an open that did not succeed (result is
// kDeviceAbsent or kFailed). outputDevices: how many devices the back end offers for
// output; error: the audio library's words when the stream failed. atStart: the program
// has just started (the text then names the command where other settings are chosen).
const char* Title(AudioOutput::EOpen result);
std::string Describe(const AppSettings& settings, AudioOutput::EOpen result, int outputDevices,
                     const std::string& error, bool atStart);

} // namespace AudioProblem
