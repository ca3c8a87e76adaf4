#pragma once
// The built-in monophonic synthesizer that sounds the sequencer's notes.
// Every operation runs under the plug-in lock; Render and ControlTick on the audio thread.

class Synth;

class InternalSynth
{
public:
  InternalSynth() = default;

  void SetPlug(Synth* plug) { mPlug = plug; }
  void SetSampleRate(double sampleRate);
  // A synthesizer parameter 1..15 with its plain value.
  void SetParam(int paramIdx, double value);
  void NoteOn(int note, double velocity);
  void NoteOff();
  // Once per 1-millisecond control tick, before the tick's samples.
  void ControlTick();
  // Writes n mono samples.
  void Render(double* out, int n);

private:
  Synth* mPlug = nullptr;
};
