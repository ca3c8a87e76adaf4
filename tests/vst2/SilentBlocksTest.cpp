// Blocks in which nothing sounds reach the float process calls without passing through
// doubles: the replacing call still writes exact zeros, the accumulating one adds nothing,
// and a block whose sound begins part way is silent up to there and then the same as
// through the double call.

#include <vector>

#include "VstTestSupport.h"

namespace {

constexpr int kSynthOnOff = 0;
constexpr int kNoteToPlay = 39;
constexpr int kInitProgram = 63;
constexpr int kBlock = 512;

std::unique_ptr<VstHostEffect> StartInInitProgram()
{
  auto effect = StartGantrix(44100.0, kBlock);
  effect->Dispatch(kEffSetProgram, 0, kInitProgram);
  effect->SetParameter(kNoteToPlay, 1.0f);
  return effect;
}

} // namespace

TEST(SilentBlocks, TheFloatCallsWriteZerosOrAddNothingWhileTheSynthesizerIsOff)
{
  auto replacing = StartInInitProgram();
  auto accumulating = StartInInitProgram();
  for (auto* effect : {replacing.get(), accumulating.get()})
  {
    effect->SetParameter(kSynthOnOff, 0.0f);
    effect->QueueMidi(0, 0x90, 48, 100);
  }
  std::vector<float> channels[2];
  for (int block = 0; block < 20; ++block)
  {
    replacing->ProcessBlock(kBlock); // the host fills its buffers with 1 first
    for (int channel = 0; channel < 2; ++channel)
      for (float sample : replacing->Output(channel))
        ASSERT_EQ(sample, 0.0f) << "block " << block;

    for (auto& channel : channels)
      channel.assign(kBlock, 0.25f);
    float* outputs[2] = {channels[0].data(), channels[1].data()};
    accumulating->DeliverQueuedMidi();
    accumulating->Effect()->process(accumulating->Effect(), nullptr, outputs, kBlock);
    for (const auto& channel : channels)
      for (float sample : channel)
        ASSERT_EQ(sample, 0.25f) << "block " << block;
  }
  EXPECT_FALSE(replacing->Received().empty()) << "the sequencer should play meanwhile";
}

TEST(SilentBlocks, SoundBeginningPartWayIsPrecededBySilence)
{
  // Short notes ("Env" amplitude, shortest decay): the voice rests between the steps, and
  // each step's sound begins inside a block, after silence, over earlier blocks' samples.
  constexpr int kEnvDecay = 13;
  constexpr int kAmpMode = 14;
  auto single = StartInInitProgram();
  auto twice = StartInInitProgram();
  for (auto* effect : {single.get(), twice.get()})
  {
    effect->SetParameter(kSynthOnOff, 1.0f);
    effect->SetParameter(kAmpMode, 0.0f);
    effect->SetParameter(kEnvDecay, 0.0f);
    effect->QueueMidi(0, 0x90, 48, 100);
  }
  int blocksBeginningSilent = 0;
  for (int block = 0; block < 40; ++block)
  {
    single->ProcessBlock(kBlock, false);
    twice->ProcessBlock(kBlock, true);
    const std::vector<float>& left = single->Output(0);
    const std::vector<double>& reference = twice->OutputDouble(0);
    for (int i = 0; i < kBlock; ++i)
      ASSERT_EQ(left[static_cast<size_t>(i)], static_cast<float>(reference[static_cast<size_t>(i)])) << block << " " << i;
    blocksBeginningSilent += left.front() == 0.0f && left.back() != 0.0f;
  }
  EXPECT_GE(blocksBeginningSilent, 2);
}
