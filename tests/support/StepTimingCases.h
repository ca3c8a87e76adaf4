#pragma once
// The step timing cases, played in process (tests/engine_sequencer), through the plug-in
// library as a host drives it (tests/vst2) and against recordings (tests/golden): where
// every note-on and gate's note-off falls, in samples from the start of playback, and the
// block sizes and precisions the cases run at.

#include <tuple>
#include <vector>

namespace StepTimingCases {

// 44100 Hz, 120 BPM, "1/16", gate 0.5: 22050 samples per beat, steps of 5512.5 samples.
inline constexpr double kSampleRate = 44100.0;
inline constexpr long long kRunLength = 33000; // six steps

struct Case
{
  double mSwing;          // the plain value, in percent
  float mNormalizedSwing; // as a host sets it: 50 % is 0.5, 75 % is 1.0
  std::vector<long long> mNoteOns;
  std::vector<long long> mNoteOffs;
};

inline const Case kCases[] = {
  {50.0, 0.5f, {0, 5512, 11024, 16537, 22049, 27562}, {2756, 8268, 13780, 19293, 24805, 30318}},
  {75.0, 1.0f, {0, 8268, 11024, 19293, 22049, 30318}, {4134, 9646, 15158, 20671, 26183, 31696}},
};

// In process: from one sample per block to blocks longer than a step.
inline constexpr int kBlockSizes[] = {1, 64, 100, 512, 4096};
// Through the plug-in library: block size and whether the host asks for double precision.
inline const std::tuple<int, bool> kHostBlocks[] = {{64, false}, {100, false}, {512, false}, {512, true}, {4096, true}};

} // namespace StepTimingCases
