#include "HostHammer.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "RealtimeHost.h"
#include "engine/ParamIds.h"
#include "kit/base/WDL_Mutex.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class ERole { kOther, kAudio, kHost };

thread_local ERole tRole = ERole::kOther;
// The host call a host thread is making (for the report of the longest hold).
thread_local const char* tCall = "";
thread_local Clock::time_point tWaitStart;
thread_local bool tWaiting = false;
thread_local long long tHoldStartNs = 0;
thread_local long tHoldStartSwitches = 0;

long long ThreadProcessorNs()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long VoluntarySwitches()
{
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// Every figure is written by the thread that holds the watched lock (OnEntered and OnLeaving
// run inside it), so the lock itself keeps them consistent.
class LockWatch : public IMutexObserver
{
public:
  void OnWaitBegin() override
  {
    if (tRole != ERole::kAudio)
      return;
    tWaiting = true;
    tWaitStart = Clock::now();
  }

  void OnEntered() override
  {
    if (tRole == ERole::kAudio && tWaiting)
    {
      tWaiting = false;
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - tWaitStart).count();
      ++mAudioWaits;
      mTotalWaitUs += us;
      mLongestWaitUs = std::max(mLongestWaitUs, us);
    }
    else if (tRole == ERole::kHost)
    {
      tHoldStartSwitches = VoluntarySwitches();
      tHoldStartNs = ThreadProcessorNs();
    }
  }

  void OnLeaving() override
  {
    if (tRole != ERole::kHost)
      return;
    const double us = static_cast<double>(ThreadProcessorNs() - tHoldStartNs) / 1000.0;
    if (VoluntarySwitches() != tHoldStartSwitches)
      ++mHoldsThatBlocked;
    if (us > mLongestHoldUs)
    {
      mLongestHoldUs = us;
      mLongestHoldCall = tCall;
    }
  }

  long mAudioWaits = 0;
  double mTotalWaitUs = 0.0;
  double mLongestWaitUs = 0.0;
  double mLongestHoldUs = 0.0;
  const char* mLongestHoldCall = "";
  long mHoldsThatBlocked = 0;
};

// A host thread: the same calls over and over until stop.
template <typename Calls>
std::thread HostThread(const std::atomic<bool>& stop, std::atomic<long>& calls, Calls work)
{
  return std::thread([&stop, &calls, work]() mutable {
    tRole = ERole::kHost;
    for (long round = 0; !stop.load(std::memory_order_acquire); ++round)
      calls.fetch_add(work(round), std::memory_order_relaxed);
  });
}

void SetUp(RealtimeHost& host)
{
  host.Dispatch(kEffSetProgram, 0, 0);
  host.SetParameter(kSynthOnOff, 1.0f);
  host.SetParameter(kDivision, 15.0f / 19.0f);
  host.SetParameter(kNoteToPlay, 1.0f);
  host.QueueMidi(0, 0x90, 48, 100);
}

} // namespace

HammerResult RunHostHammer(VstPluginEntryProc entry, WDL_Mutex* (*lockOf)(AEffect* effect),
                           const HammerOptions& options)
{
  HammerResult result;
  RealtimeHost host;
  result.mOpened = host.Open(entry);
  if (!result.mOpened)
    return result;
  WDL_Mutex* lock = lockOf ? lockOf(host.Effect()) : nullptr;
  host.WatchLock(lock);
  host.Start(options.mSampleRate, options.mBlockSize);
  SetUp(host);

  LockWatch watch;
  if (lock)
    lock->SetObserver(&watch);

  std::atomic<bool> stop{false};
  std::atomic<long> calls{0};
  std::vector<std::thread> threads;

  // Chunks: the bank and the current program, out and back in.
  threads.push_back(HostThread(stop, calls, [&host, bank = std::vector<uint8_t>(),
                                             program = std::vector<uint8_t>()](long round) mutable {
    void* data = nullptr;
    tCall = "get bank chunk";
    VstIntPtr size = host.Dispatch(kEffGetChunk, kVstChunkBank, 0, &data);
    if (size > 0 && data && round % 4 == 0)
      bank.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    tCall = "set bank chunk";
    if (!bank.empty())
      host.Dispatch(kEffSetChunk, kVstChunkBank, static_cast<VstIntPtr>(bank.size()), bank.data());
    tCall = "get program chunk";
    size = host.Dispatch(kEffGetChunk, kVstChunkProgram, 0, &data);
    if (size > 0 && data)
      program.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    tCall = "set program chunk";
    if (!program.empty())
      host.Dispatch(kEffSetChunk, kVstChunkProgram, static_cast<VstIntPtr>(program.size()), program.data());
    return 4L;
  }));

  // Programs: select, read back, rename, list names, and the idle call.
  threads.push_back(HostThread(stop, calls, [&host](long round) {
    char text[256] = {};
    tCall = "set program";
    host.Dispatch(kEffSetProgram, 0, round % 64);
    tCall = "get program";
    host.Dispatch(kEffGetProgram);
    tCall = "get program name";
    host.Dispatch(kEffGetProgramName, 0, 0, text);
    tCall = "set program name";
    std::snprintf(text, sizeof text, "Hammered %ld", round);
    host.Dispatch(kEffSetProgramName, 0, 0, text);
    tCall = "program names by index";
    for (int program = 0; program < 64; program += 7)
      host.Dispatch(kEffGetProgramNameIndexed, program, 0, text);
    tCall = "idle";
    host.Dispatch(kEffIdle);
    return 15L;
  }));

  // Parameters and their texts ("Sync" among them).
  threads.push_back(HostThread(stop, calls, [&host](long round) {
    char text[256] = {};
    const int param = static_cast<int>(round % kNumParams);
    tCall = "set parameter";
    host.SetParameter(param, static_cast<float>(round % 17) / 16.0f);
    tCall = "get parameter";
    host.GetParameter(param);
    tCall = "parameter texts";
    host.Dispatch(kEffGetParamDisplay, param, 0, text);
    host.Dispatch(kEffGetParamName, param, 0, text);
    host.Dispatch(kEffGetParamLabel, param, 0, text);
    host.Dispatch(kEffCanBeAutomated, param);
    tCall = "text to parameter";
    char division[] = "1/16";
    host.Dispatch(kEffString2Parameter, kDivision, 0, division);
    return 7L;
  }));

  // The audio thread: a few notes and controllers every block, a program change now and
  // then, the block itself.
  tRole = ERole::kAudio;
  ThreadProbe probe;
  const auto blockDuration = std::chrono::duration<double>(options.mBlockSize / options.mSampleRate);
  const long blocks = static_cast<long>(options.mSeconds * options.mSampleRate / options.mBlockSize);
  const Clock::time_point start = Clock::now();
  for (long block = 0; block < blocks; ++block)
  {
    if (options.mPaced)
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(blockDuration * block));
    const Clock::time_point blockStart = Clock::now();
    probe.Begin();
    host.QueueMidi(static_cast<int>(block % 64), block % 2 ? 0x80 : 0x90, static_cast<uint8_t>(48 + block % 12), 90);
    host.QueueMidi(300, 0xB0, 74, static_cast<uint8_t>(block % 128));
    if (block % 50 == 25)
      host.QueueMidi(0, 0xC0, static_cast<uint8_t>(block / 50 % 64), 0);
    host.ProcessBlock(options.mBlockSize);
    result.mAudioCounts += probe.End();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - blockStart).count();
    result.mLongestBlockMs = std::max(result.mLongestBlockMs, ms);
    if (ms > std::chrono::duration<double, std::milli>(blockDuration).count())
      ++result.mBlocksOverBudget;
  }
  tRole = ERole::kOther;
  stop.store(true, std::memory_order_release);
  for (std::thread& thread : threads)
    thread.join();
  if (lock)
    lock->SetObserver(nullptr);

  result.mBlocks = blocks;
  result.mHostCalls = calls.load();
  result.mAudioWaits = watch.mAudioWaits;
  result.mLongestWaitUs = watch.mLongestWaitUs;
  result.mTotalWaitMs = watch.mTotalWaitUs / 1000.0;
  result.mLongestHoldUs = watch.mLongestHoldUs;
  result.mLongestHoldCall = watch.mLongestHoldCall;
  result.mHoldsThatBlocked = watch.mHoldsThatBlocked;
  result.mHostCallsUnderLock = host.CallsUnderLock();
  result.mTimeRequestsOutsideProcess = host.TimeRequestsOutsideProcess();
  return result;
}
