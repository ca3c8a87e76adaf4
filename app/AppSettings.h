#pragma once
// The stand-alone program's audio and MIDI settings: one record, copied whole from one
// instance to another (the current settings, the setup dialog's backup, the settings of the
// last successful stream start).
//
// Threads: the GUI thread owns the records. The two MIDI channel fields are also read by
// the MIDI input thread and, through the plug-in's MIDI output, by the audio thread: they
// are ChannelSetting values, read and written only as whole atomic values.

#include <atomic>
#include <cstdint>
#include <string>

// A MIDI channel setting: 0 = all channels, 1..16 = that channel only.
class ChannelSetting
{
public:
  ChannelSetting() = default;
  ChannelSetting(const ChannelSetting& other) : mValue(other.Get()) {}
  ChannelSetting& operator=(const ChannelSetting& other)
  {
    Set(other.Get());
    return *this;
  }

  // Any thread.
  uint16_t Get() const { return std::atomic_ref<uint16_t>(mValue).load(std::memory_order_relaxed); }
  // The GUI thread.
  void Set(uint16_t value) { std::atomic_ref<uint16_t>(mValue).store(value, std::memory_order_relaxed); }
  // The plain 16-bit field the plug-in reads at every send (through std::atomic_ref).
  uint16_t* Address() { return &mValue; }

private:
  // Mutable: a const record still reads through an atomic reference.
  alignas(std::atomic_ref<uint16_t>::required_alignment) mutable uint16_t mValue = 0;
};

struct AppSettings
{
  static constexpr const char* kDefaultDevice = "Default Device";
  static constexpr const char* kPortOff = "off";

  // 0 = PulseAudio, 1 = JACK.
  enum EDriverType : uint16_t { kDriverPulse = 0, kDriverJack = 1 };

  uint16_t mDriverType = kDriverPulse;
  std::string mOutputDevice = kDefaultDevice;
  // Numbers stay texts until a stream is opened or the dialog compares sizes.
  std::string mSampleRate = "44100";
  std::string mIOVectorSize = "512";
  std::string mSignalVectorSize = "32";
  // Device channels counted from 1; the stream plays on mOutputChannelL and the next one.
  uint16_t mOutputChannelL = 1;
  uint16_t mOutputChannelR = 2;
  // A port name, or "off".
  std::string mMidiInputDevice = kPortOff;
  std::string mMidiOutputDevice = kPortOff;
  ChannelSetting mMidiInputChannel;
  ChannelSetting mMidiOutputChannel;
};

// The fields that decide whether the stream must be reopened (texts compared exactly).
bool AudioSettingsEqual(const AppSettings& a, const AppSettings& b);
// The MIDI ports and channels.
bool MidiSettingsEqual(const AppSettings& a, const AppSettings& b);

// The leading decimal digits of a number text, 0 when there are none; never more than
// the largest int.
int ParseLeadingDigits(const std::string& text);
