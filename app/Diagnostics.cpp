/*
 * Prints, for each counter, how much it grew since the previous report, then remembers its current
 * value, so each increase is printed once.
 */
#include "Diagnostics.h"

void Diagnostics::Report(std::FILE* out)
{
  for (int i = 0; i < kNumCounters; ++i)
  {
    const auto counter = static_cast<ECounter>(i);
    const uint64_t now = Get(counter);
    // mReported holds the value shown at the last report; a counter that has not moved prints
    // nothing.
    const unsigned long long grown = now - mReported[i];
    if (grown == 0)
      continue;
    mReported[i] = now;
    switch (counter)
    {
      case kStreamUnderflows:
        std::fprintf(out, "Stream underflow detected! (%llu callbacks)\n", grown);
        break;
      case kMidiInputErrors:
        std::fprintf(out, "MIDI input: %llu errors reported by the MIDI library\n", grown);
        break;
      case kMidiOutputErrors:
        std::fprintf(out, "MIDI output: %llu messages could not be sent\n", grown);
        break;
      case kUnexpectedMidiLength:
        // Only the most recent unexpected length is kept, so one line covers all the messages
        // dropped since the last report but names a single length.
        std::fprintf(out, "NOT EXPECTING %zu midi callback msg len (%llu messages dropped)\n",
                     mLastMidiLength.load(std::memory_order_relaxed), grown);
        break;
      case kMidiInputDropped:
        std::fprintf(out, "MIDI input: %llu messages dropped, the plug-in's queue was full\n", grown);
        break;
      case kNumCounters:
        break;
    }
  }
  // The flush makes the lines appear at once even when standard output is a pipe or a file.
  std::fflush(out);
}
