/*
 * Keeps one zeroed allocation divided into two input and two output channel pointers, and grows it
 * only when a larger block is asked for.
 */
#include "DoubleScratch.h"

#include <cstdio>
#include <cstdlib>

#include "kit/base/WDL_Mutex.h"

DoubleScratch::~DoubleScratch()
{
  std::free(mBuffer);
}

bool DoubleScratch::Prepare(int frames, WDL_Mutex* plugLock)
{
  if (frames <= mFrames)
    return true;
  // Allocated before the lock is taken, so the audio thread never waits on calloc; calloc's zeros
  // keep the inputs silent.
  auto* buffer =
    static_cast<double*>(std::calloc(static_cast<size_t>(frames) * 2 * kChannels, sizeof(double)));
  if (!buffer)
  {
    std::fprintf(stderr, "DoubleScratch: no memory for blocks of %d frames\n", frames);
    return false;
  }
  WDL_MutexLock lock(plugLock);
  std::free(mBuffer);
  mBuffer = buffer;
  mFrames = frames;
  for (int channel = 0; channel < kChannels; ++channel)
  {
    mInputs[channel] = buffer + channel * frames;
    // With 256 frames, the outputs start at 512 and 768.
    mOutputs[channel] = buffer + (kChannels + channel) * frames;
  }
  return true;
}
