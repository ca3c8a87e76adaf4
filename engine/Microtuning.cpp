// Notes to pitch indices, retuned by a microtuning master when one is connected.

#include "engine/NoteFrequency.h"
#include "engine/Synth.h"
#include "kit/microtuning/MTSClient.h"

#include <cstdio>

int Synth::NoteToPitchIndex(int note)
{
  if (!MTS_HasMaster(mMTSClient))
    return note * kPitchIndexPerNote;

  const double frequency = MTS_NoteToFrequency(mMTSClient, static_cast<char>(note), -1);
  int index = kMaxPitchIndex / 2;
  int step = kMaxPitchIndex / 2;
  while (step != 0)
  {
    step /= 2;
    const double probe = NoteToFrequency(index);
    if (probe > frequency)
      index -= step;
    else if (probe < frequency)
      index += step;
    else
      break; // equal, or the master's answer is not a number
  }
  return index;
}

bool Synth::HasTuningMaster()
{
  return MTS_HasMaster(mMTSClient);
}

bool Synth::ShouldFilterNote(int note)
{
  return MTS_HasMaster(mMTSClient) && MTS_ShouldFilterNote(mMTSClient, static_cast<char>(note), -1);
}

const char* Synth::GetMicroTuningName()
{
  if (!MTS_HasMaster(mMTSClient))
    return "";
  std::snprintf(mMicroTuningName, sizeof mMicroTuningName, "Micro Tuning: %s", MTS_GetScaleName(mMTSClient));
  return mMicroTuningName;
}
