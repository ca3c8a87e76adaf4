#pragma once
// What a host does on its audio thread, as scenarios that measure the plug-in there: steady
// playback at many block sizes, every host-visible parameter automated every block, program
// changes from the host and by MIDI (programs never stored among them), MIDI bursts beyond
// what the plug-in queues, learned controllers, transport jumps and tempo ramps following
// the host. Each block's host work runs on the audio thread beside the process call and is
// measured with it; the set-up before the first block is not.
//
// Threads: a scenario runs on the calling thread (the test's audio thread).

#include <string>
#include <vector>

#include "ThreadCounts.h"
#include "kit/vst2/VstAbi.h"

class RealtimeHost;

struct AudioScenario
{
  std::string mName;
  double mSampleRate = 44100.0;
  int mBlockSize = 512;
  double mSeconds = 2.0;
  bool mDoublePrecision = false;
  // The settings file the plug-in finds when it opens (empty: none).
  std::string mIniText;
  void (*mSetUp)(RealtimeHost& host) = nullptr;
  void (*mEachBlock)(RealtimeHost& host, long block) = nullptr;
};

// Every scenario, steady playback once per block size of the list.
std::vector<AudioScenario> AllAudioScenarios();

struct AudioScenarioResult
{
  bool mOpened = false;
  long mBlocks = 0;
  ThreadCounts mCounts;
  long mTimeRequestsOutsideProcess = 0;
};

// Writes the scenario's settings file (or removes it) in the settings folder of this
// process's HOME, opens an effect through entry, sets it up and measures its blocks.
AudioScenarioResult RunAudioScenario(const AudioScenario& scenario, VstPluginEntryProc entry, ThreadProbe& probe);

// A bank chunk of the plug-in's own kind in which only the first program is stored: the
// others have never been selected. Empty when bank could not be read.
std::vector<uint8_t> BankWithOneStoredProgram(const std::vector<uint8_t>& bank);
