/*
 * Compares two settings records on their audio or on their MIDI fields, and reads the leading
 * digits of a number text, capping the result at INT_MAX.
 */
#include "AppSettings.h"

#include <climits>

bool AudioSettingsEqual(const AppSettings& a, const AppSettings& b)
{
  return a.mDriverType == b.mDriverType && a.mOutputDevice == b.mOutputDevice && a.mSampleRate == b.mSampleRate &&
         a.mIOVectorSize == b.mIOVectorSize && a.mSignalVectorSize == b.mSignalVectorSize &&
         a.mOutputChannelL == b.mOutputChannelL && a.mOutputChannelR == b.mOutputChannelR;
}

bool MidiSettingsEqual(const AppSettings& a, const AppSettings& b)
{
  // The channels are compared through Get, so each one is read as an atomic load.
  return a.mMidiInputDevice == b.mMidiInputDevice && a.mMidiOutputDevice == b.mMidiOutputDevice &&
         a.mMidiInputChannel.Get() == b.mMidiInputChannel.Get() &&
         a.mMidiOutputChannel.Get() == b.mMidiOutputChannel.Get();
}

int ParseLeadingDigits(const std::string& text)
{
  // A long long holds the sum, and the check after each digit stops before it can overflow. For
  // example, "48k" gives 48, "99999999999" gives INT_MAX, and "" or "-5" gives 0.
  long long value = 0;
  for (char c : text)
  {
    if (c < '0' || c > '9')
      break;
    value = value * 10 + (c - '0');
    if (value > INT_MAX)
      return INT_MAX;
  }
  return static_cast<int>(value);
}
