#include "HostHammer.h"

#include <pthread.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "HeapCalls.h"
#include "RealtimeHost.h"
#include "engine/ParamIds.h"
#include "kit/base/WDL_Mutex.h"

namespace {

using Clock = std::chrono::steady_clock;

enum ECall
{
  kGetBankChunk,
  kSetBankChunk,
  kGetProgramChunk,
  kSetProgramChunk,
  kSetProgram,
  kGetProgram,
  kGetProgramName,
  kSetProgramName,
  kProgramNamesByIndex,
  kIdle,
  kSetParameter,
  kGetParameter,
  kParameterTexts,
  kTextToParameter,
  kNumCalls
};

constexpr const char* kCallNames[kNumCalls] = {
  "get bank chunk", "set bank chunk",   "get program chunk", "set program chunk", "set program",
  "get program",    "get program name", "set program name",  "program names",     "idle",
  "set parameter",  "get parameter",    "parameter texts",   "text to parameter"};

enum class ERole { kOther, kAudio, kHost };

thread_local ERole tRole = ERole::kOther;
thread_local int tCall = 0; // the host call a host thread is making
thread_local Clock::time_point tWaitStart;
thread_local bool tWaiting = false;
thread_local long tWaitHold = 0;               // the hold the audio thread found at its wait
thread_local long long tWaitHolderStartNs = -1; // that holder's processor time then
thread_local long long tHoldStartNs = 0;
thread_local long tHoldStartSwitches = 0;
thread_local long tHoldStartHeapCalls = 0;

long long ThreadProcessorNs()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long ProcessorNs(clockid_t clock)
{
  timespec now{};
  if (clock_gettime(clock, &now) != 0)
    return -1;
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long VoluntarySwitches()
{
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// Every figure is written by the thread that holds the watched lock (OnEntered and OnLeaving
// run inside it), so the lock itself keeps them consistent; the storage is made before. What
// the audio thread finds of the current hold when it begins to wait is published in atomics.
//
// A wait is measured twice: in wall-clock time, and in the processor time the holder spent
// in its hold from the wait's beginning to its end. The second is what the audio thread waited
// for the lock itself; the rest of the first is the machine's (the holder or the audio thread
// not running).
class LockWatch : public IMutexObserver
{
public:
  void OnWaitBegin() override
  {
    if (tRole != ERole::kAudio)
      return;
    tWaiting = true;
    tWaitStart = Clock::now();
    tWaitHold = mHolds.load(std::memory_order_seq_cst);
    const clockid_t clock = mHolderClock.load(std::memory_order_seq_cst);
    tWaitHolderStartNs = mHolderActive.load(std::memory_order_seq_cst) ? ProcessorNs(clock) : -1;
  }

  void OnEntered() override
  {
    if (tRole == ERole::kAudio && tWaiting)
    {
      tWaiting = false;
      mAudioWaits.Add(std::chrono::duration<double, std::micro>(Clock::now() - tWaitStart).count());
      // Holds reported after the wait began. One may have taken the lock just before the
      // audio thread asked for it and reported its entry just after; any more went ahead.
      const long holdsSince = mHolds.load(std::memory_order_seq_cst) - tWaitHold;
      mHoldsAheadOfAudio += std::max(0L, holdsSince - 1);
      long long holderNs = 0;
      if (holdsSince == 0 && tWaitHolderStartNs >= 0)
        holderNs = mLastLeaveNs - tWaitHolderStartNs;
      else if (holdsSince >= 1)
        holderNs = mLastLeaveNs - mLastHoldStartNs; // the whole of the last hold
      const double holderUs = static_cast<double>(std::max(0LL, holderNs)) / 1000.0;
      mAudioWaitsInHolderTime.Add(holderUs);
    }
    else if (tRole == ERole::kHost)
    {
      tHoldStartSwitches = VoluntarySwitches();
      tHoldStartHeapCalls = HeapCalls::Count();
      tHoldStartNs = ThreadProcessorNs();
      mLastHoldStartNs = tHoldStartNs;
      clockid_t clock{};
      pthread_getcpuclockid(pthread_self(), &clock);
      mHolderClock.store(clock, std::memory_order_seq_cst);
      mHolderActive.store(true, std::memory_order_seq_cst);
      mHolds.fetch_add(1, std::memory_order_seq_cst);
    }
  }

  void OnLeaving() override
  {
    if (tRole != ERole::kHost)
      return;
    const long long now = ThreadProcessorNs();
    mLastLeaveNs = now;
    mHolderActive.store(false, std::memory_order_seq_cst);
    mHoldsByCall[static_cast<size_t>(tCall)].Add(static_cast<double>(now - tHoldStartNs) / 1000.0);
    mHeapCallsByCall[static_cast<size_t>(tCall)] += HeapCalls::Count() - tHoldStartHeapCalls;
    if (VoluntarySwitches() != tHoldStartSwitches)
      ++mHoldsThatBlocked;
  }

  DurationHistogram mAudioWaits;
  DurationHistogram mAudioWaitsInHolderTime;
  long mHoldsAheadOfAudio = 0;
  std::vector<DurationHistogram> mHoldsByCall = std::vector<DurationHistogram>(kNumCalls);
  std::vector<long> mHeapCallsByCall = std::vector<long>(kNumCalls, 0);
  long mHoldsThatBlocked = 0;

private:
  // Host threads' holds: their count, the current holder's processor clock, and the last
  // holder's processor time when it entered and left (read by the audio thread after it
  // entered, so the lock orders them).
  std::atomic<long> mHolds{0};
  std::atomic<clockid_t> mHolderClock{};
  std::atomic<bool> mHolderActive{false};
  long long mLastHoldStartNs = 0;
  long long mLastLeaveNs = 0;
};

// A host thread: the same calls over and over until stop.
template <typename Calls>
std::thread HostThread(const std::atomic<bool>& stop, std::atomic<long>& calls, Calls work)
{
  return std::thread([&stop, &calls, work]() mutable {
    tRole = ERole::kHost;
    HeapCalls::Start(); // read at the lock's entry and exit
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

// The audio thread: a few notes and a controller every block, a program change now and
// then, the block itself.
void PlayBlocks(RealtimeHost& host, const HammerOptions& options, HammerResult* result)
{
  tRole = ERole::kAudio;
  ThreadProbe probe;
  const auto blockDuration = std::chrono::duration<double>(options.mBlockSize / options.mSampleRate);
  const double budgetMs = std::chrono::duration<double, std::milli>(blockDuration).count();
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
    if (options.mOnAudioBlock)
      options.mOnAudioBlock();
    result->mAudioCounts += probe.End();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - blockStart).count();
    result->mLongestBlockMs = std::max(result->mLongestBlockMs, ms);
    if (ms > budgetMs)
      ++result->mBlocksOverBudget;
  }
  result->mBlocks = blocks;
}

} // namespace

void DurationHistogram::Add(double us)
{
  const long whole = us <= 0.0 ? 0 : static_cast<long>(us);
  ++mBuckets[static_cast<size_t>(std::min<long>(whole, kBuckets))];
  ++mCount;
  mMax = std::max(mMax, us);
  mTotal += us;
}

double DurationHistogram::Percentile(double share) const
{
  if (mCount == 0)
    return 0.0;
  const long wanted = std::max(1L, static_cast<long>(share * static_cast<double>(mCount) + 0.999999));
  long seen = 0;
  for (int bucket = 0; bucket < kBuckets; ++bucket)
  {
    seen += mBuckets[static_cast<size_t>(bucket)];
    if (seen >= wanted)
      return bucket + 1.0;
  }
  return mMax;
}

HammerResult RunHostHammer(VstPluginEntryProc entry, WDL_Mutex* (*lockOf)(AEffect* effect),
                           const HammerOptions& options)
{
  // The effect is made on this thread, as a host makes it on its own; the audio thread is
  // another one.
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
    tCall = kGetBankChunk;
    VstIntPtr size = host.Dispatch(kEffGetChunk, kVstChunkBank, 0, &data);
    if (size > 0 && data && round % 4 == 0)
      bank.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    tCall = kSetBankChunk;
    if (!bank.empty())
      host.Dispatch(kEffSetChunk, kVstChunkBank, static_cast<VstIntPtr>(bank.size()), bank.data());
    tCall = kGetProgramChunk;
    size = host.Dispatch(kEffGetChunk, kVstChunkProgram, 0, &data);
    if (size > 0 && data)
      program.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    tCall = kSetProgramChunk;
    if (!program.empty())
      host.Dispatch(kEffSetChunk, kVstChunkProgram, static_cast<VstIntPtr>(program.size()), program.data());
    return 4L;
  }));

  // Programs: select, read back, rename, list names, and the idle call.
  threads.push_back(HostThread(stop, calls, [&host](long round) {
    char text[256] = {};
    tCall = kSetProgram;
    host.Dispatch(kEffSetProgram, 0, round % 64);
    tCall = kGetProgram;
    host.Dispatch(kEffGetProgram);
    tCall = kGetProgramName;
    host.Dispatch(kEffGetProgramName, 0, 0, text);
    tCall = kSetProgramName;
    std::snprintf(text, sizeof text, "Hammered %ld", round);
    host.Dispatch(kEffSetProgramName, 0, 0, text);
    tCall = kProgramNamesByIndex;
    for (int program = 0; program < 64; program += 7)
      host.Dispatch(kEffGetProgramNameIndexed, program, 0, text);
    tCall = kIdle;
    host.Dispatch(kEffIdle);
    return 15L;
  }));

  // Parameters and their texts ("Sync" among them).
  threads.push_back(HostThread(stop, calls, [&host](long round) {
    char text[256] = {};
    const int param = static_cast<int>(round % kNumParams);
    tCall = kSetParameter;
    host.SetParameter(param, static_cast<float>(round % 17) / 16.0f);
    tCall = kGetParameter;
    host.GetParameter(param);
    tCall = kParameterTexts;
    host.Dispatch(kEffGetParamDisplay, param, 0, text);
    host.Dispatch(kEffGetParamName, param, 0, text);
    host.Dispatch(kEffGetParamLabel, param, 0, text);
    host.Dispatch(kEffCanBeAutomated, param);
    tCall = kTextToParameter;
    char division[] = "1/16";
    host.Dispatch(kEffString2Parameter, kDivision, 0, division);
    return 7L;
  }));

  std::thread audio(PlayBlocks, std::ref(host), std::cref(options), &result);
  audio.join();
  stop.store(true, std::memory_order_release);
  for (std::thread& thread : threads)
    thread.join();
  if (lock)
    lock->SetObserver(nullptr);

  result.mHostCalls = calls.load();
  result.mAudioWaits = watch.mAudioWaits;
  result.mAudioWaitsInHolderTime = watch.mAudioWaitsInHolderTime;
  result.mHoldsAheadOfAudio = watch.mHoldsAheadOfAudio;
  for (int call = 0; call < kNumCalls; ++call)
    if (watch.mHoldsByCall[static_cast<size_t>(call)].Count() > 0)
      result.mHolds.push_back({kCallNames[call], watch.mHoldsByCall[static_cast<size_t>(call)],
                               watch.mHeapCallsByCall[static_cast<size_t>(call)]});
  result.mHoldsThatBlocked = watch.mHoldsThatBlocked;
  result.mHostCallsUnderLock = host.CallsUnderLock();
  result.mTimeRequestsOutsideProcess = host.TimeRequestsOutsideProcess();
  return result;
}
