// A minute of every factory program, as recorded before the engine's processing was reworked
// for speed: the same MIDI bytes at the same samples, and the synthesizer's audio within
// kTolerance of full scale. Each program runs at its own sample rate and with block sizes
// that change from block to block; some switch the synthesizer off and on again mid-phrase,
// and those that follow incoming notes get some. The same minute with the synthesizer off
// must send the same MIDI and stay silent.

#include <gtest/gtest.h>

#include <string>

#include "EnginePlayer.h"

namespace {

constexpr double kTolerance = 1e-6;
constexpr int kSeconds = 60;
constexpr int kNamedPrograms = 28; // then "Init" programs, all alike: one of them runs
constexpr double kRates[] = {44100.0, 48000.0, 96000.0, 44100.0, 22050.0, 88200.0};
// The synthesizer goes off and on again every this many seconds in some runs.
constexpr double kToggleSeconds = 1.7;
// Incoming notes for programs that transpose: one every kNoteSeconds from kFirstNoteSeconds,
// held for kHoldSeconds, this many semitones from the pivot key.
constexpr double kFirstNoteSeconds = 2.5;
constexpr double kNoteSeconds = 3.0;
constexpr double kHoldSeconds = 1.5;
constexpr int kTransposeSteps[] = {5, -3, 7, 0, 12, -5};

enum class SynthUse
{
  kAsProgrammed, // on: every program has it on, "Init" gets it switched on
  kToggled,
  kOff,
};

struct IncomingNote
{
  long long mSample;
  uint8_t mStatus, mNote;
};

std::vector<IncomingNote> IncomingNotes(Gantrix& plug, double rate)
{
  std::vector<IncomingNote> notes;
  if (!plug.GetParam(kNoteToTranspose)->Bool())
    return notes;
  const int pivot = plug.GetParam(kPivotKey)->Int();
  int k = 0;
  for (double t = kFirstNoteSeconds; t + kHoldSeconds < kSeconds; t += kNoteSeconds, ++k)
  {
    const auto note = static_cast<uint8_t>(pivot + kTransposeSteps[k % 6]);
    notes.push_back({static_cast<long long>(t * rate), 0x90, note});
    notes.push_back({static_cast<long long>((t + kHoldSeconds) * rate), 0x80, note});
  }
  return notes;
}

std::string FixtureName(int program)
{
  return "program-" + std::to_string(program);
}

// Plays a minute of the program; returns the run, ready to be checked.
void PlayMinute(int program, SynthUse synth, GoldenRun* run, EnginePlayer& player, double rate)
{
  Gantrix& plug = player.Plug();
  plug.Start();
  const std::vector<IncomingNote> notes = IncomingNotes(plug, rate);
  size_t nextNote = 0;
  VaryingBlocks blocks(static_cast<uint32_t>(program));
  const long long total = static_cast<long long>(kSeconds * rate);
  const auto toggleSamples = static_cast<long long>(kToggleSeconds * rate);
  long long nextToggle = toggleSamples;
  bool synthOn = synth != SynthUse::kOff;
  while (player.Now() < total)
  {
    const int frames = static_cast<int>(std::min<long long>(blocks.Next(), total - player.Now()));
    if (synth == SynthUse::kToggled && player.Now() >= nextToggle)
    {
      synthOn = !synthOn;
      player.Set(kSynthOnOff, synthOn ? 1.0 : 0.0);
      nextToggle += toggleSamples;
    }
    for (; nextNote < notes.size() && notes[nextNote].mSample < player.Now() + frames; ++nextNote)
      player.Receive(notes[nextNote].mStatus, notes[nextNote].mNote, 100,
                     static_cast<int>(std::max(notes[nextNote].mSample - player.Now(), 0LL)));
    player.Block(frames, *run);
  }
}

std::string RunSetup(Gantrix& plug, int program, double rate, SynthUse synth)
{
  ByteChunk state;
  plug.SerializeState(&state);
  const uint64_t stateHash = GoldenHash(state.GetData(), static_cast<size_t>(state.Size()));
  char text[256];
  std::snprintf(text, sizeof text, "factory program %d \"%s\" (state %016llx) at %.0f Hz, blocks of 1..4096, synth %s",
                program, plug.GetPresetName(program), static_cast<unsigned long long>(stateHash), rate,
                synth == SynthUse::kToggled ? "toggled" : synth == SynthUse::kOff ? "off" : "on");
  return text;
}

} // namespace

class FactoryProgramGolden : public testing::TestWithParam<int>
{
};

TEST_P(FactoryProgramGolden, PlaysAsRecorded)
{
  const int program = GetParam();
  const double rate = kRates[program % 6];
  const SynthUse synth = program % 3 == 1 ? SynthUse::kToggled : SynthUse::kAsProgrammed;
  const auto segment = static_cast<long long>(rate);

  {
    EnginePlayer player(rate, VaryingBlocks::kLargest);
    player.Plug().ChangeProgram(program);
    player.Plug().OnActivate(true);
    player.Set(kSynthOnOff, 1.0);
    GoldenRun run(FixtureName(program), segment, RunSetup(player.Plug(), program, rate, synth));
    PlayMinute(program, synth, &run, player, rate);
    EXPECT_FALSE(run.AllSilent()) << "the synthesizer should sound";
    run.Check(kTolerance);
  }
  {
    EnginePlayer player(rate, VaryingBlocks::kLargest);
    player.Plug().ChangeProgram(program);
    player.Plug().OnActivate(true);
    player.Set(kSynthOnOff, 0.0);
    GoldenRun run(FixtureName(program) + "-synth-off", segment, RunSetup(player.Plug(), program, rate, SynthUse::kOff));
    PlayMinute(program, SynthUse::kOff, &run, player, rate);
    run.CheckMidiAgainst(FixtureName(program));
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, FactoryProgramGolden, testing::Range(0, kNamedPrograms + 1));
