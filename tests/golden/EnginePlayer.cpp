#include "EnginePlayer.h"

#include "engine/synth/NoiseGenerator.h"

EnginePlayer::EnginePlayer(double sampleRate, int maxBlockSize) : mPlug(MakeTestPlug())
{
  // The noise is one sequence for the whole process: every run starts it afresh.
  NoiseGenerator::RestartShared();
  mPlug->SetMidiOutputListener(&mRecorder);
  mPlug->SetSampleRate(sampleRate);
  mPlug->SetBlockSize(maxBlockSize);
  mPlug->ResetUnderLock();
}

void EnginePlayer::Set(int paramIdx, double value)
{
  mPlug->GetParam(paramIdx)->Set(value);
  mPlug->OnParamChange(paramIdx);
}

void EnginePlayer::Receive(uint8_t status, uint8_t data1, uint8_t data2, int offset)
{
  IMidiMsg msg(offset, status, data1, data2);
  WDL_MutexLock lock(mPlug->GetMutex());
  mPlug->ProcessMidiMsg(&msg);
}

void EnginePlayer::Block(int frames, GoldenRun& run)
{
  // Filled with a value the plug-in must overwrite.
  mLeft.assign(static_cast<size_t>(frames), 1.0);
  mRight.assign(static_cast<size_t>(frames), 1.0);
  double* outputs[] = {mLeft.data(), mRight.data()};
  mPlug->LockMutexAndProcessDoubleReplacing(nullptr, outputs, frames);
  // Messages sent between blocks carry offset 0 of this one.
  for (const IMidiMsg& msg : mRecorder.mMessages)
    run.Midi(mNow + msg.mOffset, msg.mStatus, msg.mData1, msg.mData2);
  mRecorder.mMessages.clear();
  run.Audio(mLeft.data(), mRight.data(), frames);
  mNow += frames;
}

int VaryingBlocks::Next()
{
  // Odd sizes, powers of two and the sizes hosts like, the whole range.
  static constexpr int kSizes[] = {1, 17, 64, 100, 128, 256, 441, 512, 1000, 1024, 2048, kLargest};
  mState = mState * 1664525u + 1013904223u;
  return kSizes[(mState >> 16) % (sizeof kSizes / sizeof kSizes[0])];
}
