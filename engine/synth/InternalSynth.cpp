#include "InternalSynth.h"

#include <algorithm>

void InternalSynth::SetSampleRate(double /*sampleRate*/) {}
void InternalSynth::SetParam(int /*paramIdx*/, double /*value*/) {}
void InternalSynth::NoteOn(int /*note*/, double /*velocity*/) {}
void InternalSynth::NoteOff() {}
void InternalSynth::ControlTick() {}

void InternalSynth::Render(double* out, int n)
{
  std::fill_n(out, n, 0.0);
}
