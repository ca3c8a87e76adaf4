// Audio block processing: control ticks, queued MIDI, the clock and the synthesizer.

#include "engine/Gantrix.h"

#include <algorithm>

void Synth::Reset()
{
  WDL_MutexLock lock(GetMutex());
  mMidiQueue.Resize(GetBlockSize());
  ClearHeldNotes();
  mLearnArmed = false;
  mTickLength = static_cast<int>(GetSampleRate()) / 1000;
  mTickRemaining = 0;
}

void Gantrix::Reset()
{
  WDL_MutexLock lock(GetMutex());
  Synth::Reset();
}

void Gantrix::ProcessDoubleReplacing(double** /*inputs*/, double** outputs, int nFrames)
{
  std::fill_n(outputs[0], nFrames, 0.0);
  std::fill_n(outputs[1], nFrames, 0.0);
}

void Gantrix::PresetsChangedByHost()
{
  mCurrentStep = 0;
  mTransposeNote = mPivotKey;
  mRecording = false;
  mPanGainL = mPanGainR = kCenterPanGain;
}
