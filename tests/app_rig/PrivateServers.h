#pragma once
// Private audio servers for one test program, started and stopped by process id:
// a JACK server with the dummy driver and a PulseAudio server with a null sink.

#include <map>
#include <string>

#include "ChildProcess.h"

class PrivateJackServer
{
public:
  // A server name that stays the same for one build tree and purpose: JACK's registry keeps
  // a slot for a server that was killed until one of the same name starts again.
  static std::string StableName(const std::string& purpose);

  ~PrivateJackServer() { Stop(); }
  // jackd -n name -r -d dummy -r rate -p period; true once a client can connect.
  bool Start(const std::string& name, int period, const std::string& logPath, int rate = kSampleRate);
  void Stop() { mProcess.Stop(); }
  void Kill();
  bool Running() { return mProcess.Running(); }
  const std::string& Name() const { return mName; }
  int Period() const { return mPeriod; }
  int Rate() const { return mRate; }
  static constexpr int kSampleRate = 44100;

private:
  ChildProcess mProcess;
  std::string mName;
  int mPeriod = 0;
  int mRate = kSampleRate;
};

class PrivatePulseServer
{
public:
  ~PrivatePulseServer() { Stop(); }
  // pulseaudio with a null sink in folder (its runtime folder and home); true once it answers.
  bool Start(const std::string& folder);
  void Stop() { mProcess.Stop(); }
  // PULSE_SERVER for its clients.
  const std::string& Address() const { return mAddress; }
  // pactl with these arguments against this server; its output.
  std::string Pactl(const std::string& arguments) const;

private:
  ChildProcess mProcess;
  std::string mFolder;
  std::string mAddress;
};
