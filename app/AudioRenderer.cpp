/*
 * Renders one device buffer. It counts flagged underflows and outputs silence for the first
 * buffers after Prepare, or while no plug-in is set. Otherwise it cuts the buffer into runs that
 * each end at a block boundary or at the buffer's end, then applies the fade-in and the fixed
 * gain. Prepare resets the block position, buffer count and fade, so every new stream starts
 * silent and fades in again.
 */
#include "AudioRenderer.h"

#include <algorithm>

#include "Diagnostics.h"
#include "kit/plug/IPlugBase.h"

void AudioRenderer::Prepare(IPlugBase* plug, int blockFrames)
{
  mPlug = plug;
  // A block length of 0 or less becomes 1, so each pass of the loop below advances at least one
  // frame.
  mBlockFrames = std::max(blockFrames, 1);
  mBlockPosition = 0;
  mBufferCount = 0;
  mFadeGain = 0.0;
}

void AudioRenderer::Render(double* output, unsigned frames, bool underflow)
{
  if (underflow)
    mDiagnostics.Count(Diagnostics::kStreamUnderflows);
  if (frames == 0)
    return;
  double* left = output;
  double* right = output + frames;

  if (mBufferCount < kSilentBuffers || !mPlug)
  {
    std::fill_n(output, 2 * static_cast<size_t>(frames), 0.0);
    // Stops at kSilentBuffers: a long run never wraps back into silence.
    if (mBufferCount < kSilentBuffers)
      ++mBufferCount;
    return;
  }

  double* inputs[2] = {nullptr, nullptr}; // the stream has no input; the plug-in never reads them
  unsigned frame = 0;
  while (frame < frames)
  {
    // A block that ended exactly at the previous buffer's end starts anew here.
    if (mBlockPosition >= mBlockFrames)
      mBlockPosition = 0;
    // Example: block 64, position 40, 100 frames left: run = min(24, 100) = 24 finishes the block;
    // the next pass starts a fresh block of 64 with the remaining 76 frames.
    const int run = static_cast<int>(std::min<unsigned>(static_cast<unsigned>(mBlockFrames - mBlockPosition), frames - frame));
    double* outputs[2] = {left + frame, right + frame};
    mPlug->LockMutexAndProcessDoubleReplacing(inputs, outputs, run);
    mBlockPosition += run;
    frame += static_cast<unsigned>(run);
  }

  // The gain climbs from 0 by 1/frames per frame, so it reaches full level near the end of the
  // first rendered buffer; once it is 1 or more it stops growing for the rest of the stream.
  const double fadeStep = 1.0 / frames;
  for (unsigned i = 0; i < frames; ++i)
  {
    if (mFadeGain < 1.0)
      mFadeGain += fadeStep;
    left[i] = left[i] * mFadeGain * kOutputGain;
    right[i] = right[i] * mFadeGain * kOutputGain;
  }
}
