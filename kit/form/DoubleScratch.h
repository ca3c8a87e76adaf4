#pragma once
// Double-precision stand-ins for a host's float buffers: the plug-in processes doubles, so a
// form whose host hands float buffers runs the block into these and converts after
// (DoublesToFloats). Two input channels, zero and never written, and two output channels.
//
// Threads: Prepare on a host thread that configures audio (never the audio thread: it
// allocates, then swaps the new room in under the plug-in lock); the rest on the audio thread
// with the plug-in lock held.

class WDL_Mutex;

class DoubleScratch
{
public:
  static constexpr int kChannels = 2;

  DoubleScratch() = default;
  ~DoubleScratch();
  DoubleScratch(const DoubleScratch&) = delete;
  DoubleScratch& operator=(const DoubleScratch&) = delete;

  // Room for blocks of up to frames (it never shrinks); false, keeping the old room, when
  // there is no memory for it.
  bool Prepare(int frames, WDL_Mutex* plugLock);
  // The largest block there is room for: a larger one gets silence, never an allocation.
  int Frames() const { return mFrames; }
  double** Inputs() { return mInputs; }
  double** Outputs() { return mOutputs; }

private:
  double* mBuffer = nullptr; // 2 kChannels of mFrames: the inputs, then the outputs
  int mFrames = 0;
  double* mInputs[kChannels] = {};
  double* mOutputs[kChannels] = {};
};
