/*
 * Maps the program's settings record to and from the "audio" and "midi" sections of an ini
 * document, and opens, reads and rewrites the settings file on disk. Reading goes through small
 * helpers that turn absent, malformed or out-of-range text into fixed defaults, so ReadSettings
 * never fails. Writing attempts every key even after one fails. ReadSettingsIni and
 * WriteSettingsIni wrap these two in a file read and a file update. PrepareSettingsFile runs them
 * in order at start: create or read the file, then write it back.
 */
#include "SettingsIni.h"

#include <cstdint>
#include <cstdio>

#include "engine/settings/IniKeys.h"
#include "kit/platform/FileIO.h"
#include "kit/platform/FileSystem.h"
#include "kit/platform/IniFile.h"

namespace {

constexpr const char* kAudioSection = "audio";
constexpr const char* kMidiSection = "midi";
constexpr const char* kDriverKey = "driver";
constexpr const char* kOutputDeviceKey = "outdev";
constexpr const char* kOutputLeftKey = "out1";
constexpr const char* kOutputRightKey = "out2";
constexpr const char* kIOVectorSizeKey = "iovs";
constexpr const char* kSignalVectorSizeKey = "sigvs";
constexpr const char* kSampleRateKey = "sr";
constexpr const char* kMidiInputKey = "indev";
// Same key text as kOutputDeviceKey, kept apart only by section.
constexpr const char* kMidiOutputKey = "outdev";
constexpr const char* kMidiInputChannelKey = "inchan";
constexpr const char* kMidiOutputChannelKey = "outchan";

// What older settings files hold for a port that was never chosen.
constexpr const char* kNoInput = "no input";
constexpr const char* kNoOutput = "no output";
constexpr uint16_t kMaxMidiChannel = 16;

// The private-profile integer reader: blanks, a sign, then decimal digits; kept in 16 bits.
uint16_t ReadInteger(const IniDocument& document, const char* section, const char* key, uint16_t defaultValue)
{
  const std::optional<std::string> text = document.Find(section, key);
  if (!text)
    return defaultValue;
  // No blanks are skipped: the sign, if any, must be the first character.
  size_t i = 0;
  bool negative = false;
  if (i < text->size() && ((*text)[i] == '-' || (*text)[i] == '+'))
    negative = (*text)[i++] == '-';
  uint32_t value = 0;
  // Parsing stops at the first non-digit, so "abc" or "" gives 0. Masking at each step gives the
  // whole number modulo 65536: "70000" reads 4464.
  for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9'; ++i)
    value = (value * 10 + static_cast<uint32_t>((*text)[i] - '0')) & 0xFFFF;
  // A negative value wraps: "-1" gives 65535, and "-0" gives 0.
  return static_cast<uint16_t>(negative ? (0x10000 - value) & 0xFFFF : value);
}

std::string ReadPort(const IniDocument& document, const char* key, const char* neverChosen)
{
  // An absent key yields neverChosen, so it also reads as off.
  const std::string name = document.Get(kMidiSection, key, neverChosen);
  return name.empty() || name == neverChosen ? AppSettings::kPortOff : name;
}

uint16_t ReadChannel(const IniDocument& document, const char* key)
{
  const uint16_t channel = ReadInteger(document, kMidiSection, key, 0);
  // Negative text wraps above 16 ("-1" is 65535), so it also falls back to 0.
  return channel <= kMaxMidiChannel ? channel : 0;
}

std::string UnsignedText(unsigned value)
{
  return std::to_string(value);
}

} // namespace

void ReadSettings(const IniDocument& document, AppSettings* settings)
{
  const uint16_t driver = ReadInteger(document, kAudioSection, kDriverKey, AppSettings::kDriverPulse);
  // Any value but the JACK value, such as 7, reads as Pulse.
  settings->mDriverType = driver == AppSettings::kDriverJack ? AppSettings::kDriverJack : AppSettings::kDriverPulse;
  settings->mOutputDevice = document.Get(kAudioSection, kOutputDeviceKey, AppSettings::kDefaultDevice);
  settings->mOutputChannelL = ReadInteger(document, kAudioSection, kOutputLeftKey, 1);
  settings->mOutputChannelR = ReadInteger(document, kAudioSection, kOutputRightKey, 2);
  settings->mIOVectorSize = document.Get(kAudioSection, kIOVectorSizeKey, "512");
  settings->mSignalVectorSize = document.Get(kAudioSection, kSignalVectorSizeKey, "32");
  settings->mSampleRate = document.Get(kAudioSection, kSampleRateKey, "44100");
  settings->mMidiInputDevice = ReadPort(document, kMidiInputKey, kNoInput);
  settings->mMidiOutputDevice = ReadPort(document, kMidiOutputKey, kNoOutput);
  settings->mMidiInputChannel.Set(ReadChannel(document, kMidiInputChannelKey));
  settings->mMidiOutputChannel.Set(ReadChannel(document, kMidiOutputChannelKey));
}

bool WriteSettings(IniDocument& document, const AppSettings& settings)
{
  // Each later line calls Set before testing stored, so a failed key never stops the remaining
  // keys from being written.
  bool stored = document.Set(kAudioSection, kDriverKey, UnsignedText(settings.mDriverType));
  stored = document.Set(kAudioSection, kOutputDeviceKey, settings.mOutputDevice) && stored;
  stored = document.Set(kAudioSection, kOutputLeftKey, UnsignedText(settings.mOutputChannelL)) && stored;
  stored = document.Set(kAudioSection, kOutputRightKey, UnsignedText(settings.mOutputChannelR)) && stored;
  stored = document.Set(kAudioSection, kIOVectorSizeKey, settings.mIOVectorSize) && stored;
  stored = document.Set(kAudioSection, kSignalVectorSizeKey, settings.mSignalVectorSize) && stored;
  stored = document.Set(kAudioSection, kSampleRateKey, settings.mSampleRate) && stored;
  stored = document.Set(kMidiSection, kMidiInputKey, settings.mMidiInputDevice) && stored;
  stored = document.Set(kMidiSection, kMidiOutputKey, settings.mMidiOutputDevice) && stored;
  stored = document.Set(kMidiSection, kMidiInputChannelKey, UnsignedText(settings.mMidiInputChannel.Get())) && stored;
  stored = document.Set(kMidiSection, kMidiOutputChannelKey, UnsignedText(settings.mMidiOutputChannel.Get())) && stored;
  return stored;
}

bool ReadSettingsIni(const std::string& path, AppSettings* settings)
{
  IniDocument document;
  std::string error;
  // Only kFailed is treated as an error. Any other result reads the document, and absent keys take
  // their defaults.
  if (ReadIniDocument(path, &document, &error) == IniReadResult::kFailed)
  {
    std::fprintf(stderr, "gantrix: cannot read the settings file %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  ReadSettings(document, settings);
  return true;
}

bool WriteSettingsIni(const std::string& path, const AppSettings& settings)
{
  bool stored = true;
  std::string error;
  const bool written = UpdateIniFile(
    path,
    [&](IniDocument& document) {
      // What can be stored is written even when one name cannot.
      stored = WriteSettings(document, settings);
      // Returning true lets UpdateIniFile write the file even when WriteSettings reported a
      // failure. That failure is still reported below.
      return true;
    },
    &error);
  if (!written)
    std::fprintf(stderr, "gantrix: cannot write the settings file %s: %s\n", path.c_str(), error.c_str());
  else if (!stored)
    std::fprintf(stderr, "gantrix: a device or port name cannot be stored in %s\n", path.c_str());
  return written && stored;
}

std::string PrepareSettingsFile(const std::string& configFolder, AppSettings* settings)
{
  const std::string folder = configFolder + "/" + IniKeys::kMakerFolder;
  const std::string path = folder + "/" + IniKeys::kFileName;
  // A new folder holds no file, so the defaults are written at once.
  if (!PathExists(folder.c_str()))
    CreateFolders(folder); // a failure shows when the file is written
  else if (PathExists(path.c_str()) && !ReadSettingsIni(path, settings))
    return path;
  // Reached for a new folder, a missing file or a successful read. The write result is only
  // reported on standard error.
  WriteSettingsIni(path, *settings);
  return path;
}
