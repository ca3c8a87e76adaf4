#pragma once
// The body of the audio stream's callback: it cuts each device buffer into the plug-in's
// blocks, has the plug-in render them in place under its lock, keeps the first buffers after
// every open silent, fades the sound in over one buffer and plays it at a quarter of the
// plug-in's level.
//
// A block never runs past the end of the device buffer: a block that does not fit is
// finished at the start of the next buffer, so the plug-in renders every frame once, in
// order, whatever the device grants and whatever block length the settings ask for.
//
// Threads: Prepare on the GUI thread while no stream runs; Render on the audio thread.

#include <cstdint>

class Diagnostics;
class IPlugBase;

class AudioRenderer
{
public:
  // Buffers delivered as silence after each open, before the plug-in is first called.
  static constexpr unsigned kSilentBuffers = 51;
  static constexpr double kOutputGain = 0.25;

  explicit AudioRenderer(Diagnostics& diagnostics) : mDiagnostics(diagnostics) {}

  // The plug-in and the length of its blocks (1 or more); the counters start again.
  void Prepare(IPlugBase* plug, int blockFrames);

  // One device buffer of two non-interleaved channels: all frames of the left channel,
  // then all frames of the right one. underflow: the audio library flagged this buffer.
  void Render(double* output, unsigned frames, bool underflow);

  int BlockFrames() const { return mBlockFrames; }

private:
  Diagnostics& mDiagnostics;
  IPlugBase* mPlug = nullptr;
  int mBlockFrames = 1;
  int mBlockPosition = 0;  // frames of the current block already rendered
  unsigned mBufferCount = 0; // buffers since the open, counted up to kSilentBuffers
  double mFadeGain = 0.0;
};
