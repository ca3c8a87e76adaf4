#pragma once
// What the audio and MIDI threads have to say: they may not print (no I/O on those
// threads), so they count in atomics, and the GUI thread reports what grew since its last
// report, on standard output as the shell's other diagnostics.
//
// Threads: Count on any thread, lock-free and allocation-free; Observe and Report on the
// GUI thread.

#include <atomic>
#include <cstdint>
#include <cstdio>

class Diagnostics
{
public:
  enum ECounter
  {
    kStreamUnderflows,    // callbacks that the audio library flagged with a status
    kMidiInputErrors,     // errors RtMidi reported on the MIDI input thread
    kMidiOutputErrors,    // errors RtMidi reported while sending
    kUnexpectedMidiLength, // incoming messages that were not 1 to 3 bytes long
    kMidiInputDropped,    // incoming messages the plug-in's full queues had no room for
    kNumCounters
  };

  void Count(ECounter counter) { mCounts[counter].fetch_add(1, std::memory_order_relaxed); }
  // The length of the last message counted as kUnexpectedMidiLength.
  void CountUnexpectedMidiLength(size_t length)
  {
    mLastMidiLength.store(length, std::memory_order_relaxed);
    Count(kUnexpectedMidiLength);
  }
  uint64_t Get(ECounter counter) const { return mCounts[counter].load(std::memory_order_relaxed); }
  // A counter that another object keeps (the plug-in counts what its queues drop): its
  // total so far, taken in before a report.
  void Observe(ECounter counter, uint64_t total) { mCounts[counter].store(total, std::memory_order_relaxed); }

  // One line for each counter that grew since the last report.
  void Report(std::FILE* out);

private:
  std::atomic<uint64_t> mCounts[kNumCounters] = {};
  std::atomic<size_t> mLastMidiLength{0};
  uint64_t mReported[kNumCounters] = {};
};
