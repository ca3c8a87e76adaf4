// The audio callback's body: on a real plug-in against the same plug-in rendered without the
// shell (the silent start, the fade-in and the quarter level), and on a plug-in that numbers
// its frames (device buffers cut into blocks of any length: every frame rendered once, in
// order, never past the end of the device buffer).

#include <gtest/gtest.h>

#include <vector>

#include "AppSettings.h"
#include "AudioOutput.h"
#include "AudioRenderer.h"
#include "Diagnostics.h"
#include "engine/ParamIds.h"
#include "support/PlugFixture.h"

namespace {

constexpr double kSampleRate = 44100.0;

// Factory program 0 playing on the built-in synthesizer, configured as the stream does.
PlugPtr MakePlayingPlug(int blockFrames)
{
  PlugPtr plug = MakeTestPlug();
  plug->ChangeBlockSize(blockFrames);
  plug->ChangeSampleRate(kSampleRate);
  plug->Resume();
  plug->GetParam(kSynthOnOff)->Set(1);
  plug->OnParamChange(kSynthOnOff);
  plug->Start();
  return plug;
}

// A plug-in that writes the running number of every frame it renders (1, 2, 3, ...) and
// keeps the frames at which each call started and how many it rendered.
class FrameNumberPlug : public IPlugBase
{
public:
  struct Call
  {
    long mStart;
    int mFrames;
  };

  FrameNumberPlug() : IPlugBase(Description()) { Resume(); }

  void ProcessDoubleReplacing(double** /*inputs*/, double** outputs, int nFrames) override
  {
    mCalls.push_back({mFrame, nFrames});
    for (int i = 0; i < nFrames; ++i)
      outputs[0][i] = outputs[1][i] = static_cast<double>(++mFrame);
  }

  std::vector<Call> mCalls;

private:
  static IPlugDescription Description()
  {
    IPlugDescription description;
    description.mChannelIOs = "0-0 2-2";
    return description;
  }

  long mFrame = 0;
};

} // namespace

TEST(AudioRenderer, PlaysThePluginAtAQuarterAfterFiftyOneSilentBuffersAndAFadeIn)
{
  constexpr unsigned kBufferFrames = 512;
  constexpr int kBlockFrames = 32;
  constexpr unsigned kPlayedBuffers = 12;
  Diagnostics diagnostics;
  AudioRenderer renderer(diagnostics);
  PlugPtr plug = MakePlayingPlug(kBlockFrames);
  renderer.Prepare(plug.get(), kBlockFrames);
  // The same plug-in rendered in the same blocks, without the shell.
  PlugPtr reference = MakePlayingPlug(kBlockFrames);

  double gain = 0.0;
  for (unsigned buffer = 0; buffer < AudioRenderer::kSilentBuffers + kPlayedBuffers; ++buffer)
  {
    std::vector<double> output(2 * kBufferFrames, 1.0);
    renderer.Render(output.data(), kBufferFrames, false);
    const double* left = output.data();
    const double* right = left + kBufferFrames;
    if (buffer < AudioRenderer::kSilentBuffers)
    {
      for (double sample : output)
        ASSERT_EQ(sample, 0.0) << "buffer " << buffer;
      continue;
    }
    std::vector<double> expected(2 * kBufferFrames);
    for (unsigned start = 0; start < kBufferFrames; start += kBlockFrames)
    {
      double* outputs[] = {expected.data() + start, expected.data() + kBufferFrames + start};
      reference->LockMutexAndProcessDoubleReplacing(nullptr, outputs, kBlockFrames);
    }
    for (unsigned i = 0; i < kBufferFrames; ++i)
    {
      if (gain < 1.0)
        gain += 1.0 / kBufferFrames;
      ASSERT_EQ(left[i], expected[i] * gain * 0.25) << "buffer " << buffer << " frame " << i;
      ASSERT_EQ(right[i], expected[kBufferFrames + i] * gain * 0.25) << "buffer " << buffer << " frame " << i;
    }
  }
  EXPECT_GE(gain, 1.0);
}

TEST(AudioRenderer, CutsDeviceBuffersIntoBlocksWithoutSkippingOrRenderingPastTheBuffer)
{
  struct Case
  {
    unsigned mBufferFrames;
    int mBlockFrames;
  };
  // Blocks that divide the buffer, that do not, that are longer, and a buffer the device
  // granted shorter than the blocks.
  const Case cases[] = {{512, 32}, {512, 384}, {512, 1024}, {512, 512}, {100, 32}, {512, 7}, {64, 100}};
  constexpr unsigned kPlayedBuffers = 9;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.mBufferFrames << " frames, blocks of " << c.mBlockFrames);
    Diagnostics diagnostics;
    AudioRenderer renderer(diagnostics);
    FrameNumberPlug plug;
    renderer.Prepare(&plug, c.mBlockFrames);
    double gain = 0.0;
    long frame = 0;
    for (unsigned buffer = 0; buffer < AudioRenderer::kSilentBuffers + kPlayedBuffers; ++buffer)
    {
      // Exactly one device buffer: a write past its end is a sanitizer report.
      std::vector<double> output(2 * c.mBufferFrames);
      renderer.Render(output.data(), c.mBufferFrames, false);
      if (buffer < AudioRenderer::kSilentBuffers)
        continue;
      for (unsigned i = 0; i < c.mBufferFrames; ++i)
      {
        if (gain < 1.0)
          gain += 1.0 / c.mBufferFrames;
        const double expected = static_cast<double>(++frame) * gain * 0.25;
        ASSERT_EQ(output[i], expected) << "frame " << frame;
        ASSERT_EQ(output[c.mBufferFrames + i], expected) << "frame " << frame;
      }
    }
    // Every call stays inside one block of the stream and inside one device buffer.
    for (const FrameNumberPlug::Call& call : plug.mCalls)
    {
      const long end = call.mStart + call.mFrames;
      EXPECT_GT(call.mFrames, 0);
      EXPECT_LE(end, (call.mStart / c.mBlockFrames + 1) * c.mBlockFrames) << "call at " << call.mStart;
      EXPECT_LE(end, (call.mStart / c.mBufferFrames + 1) * static_cast<long>(c.mBufferFrames)) << "call at " << call.mStart;
    }
  }
}

TEST(AudioRenderer, EveryOpenStartsSilentAgainAndUnderflowsAreCounted)
{
  Diagnostics diagnostics;
  AudioRenderer renderer(diagnostics);
  PlugPtr plug = MakePlayingPlug(32);
  std::vector<double> output(2 * 256);
  auto peakOfNextBuffers = [&](unsigned count) {
    double peak = 0.0;
    for (unsigned i = 0; i < count; ++i)
    {
      renderer.Render(output.data(), 256, i == 0);
      for (double sample : output)
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
  };
  for (int open = 0; open < 2; ++open)
  {
    renderer.Prepare(plug.get(), 32);
    EXPECT_EQ(peakOfNextBuffers(AudioRenderer::kSilentBuffers), 0.0);
    const double peak = peakOfNextBuffers(40);
    EXPECT_GT(peak, 0.0);
    EXPECT_LE(peak, 0.25);
  }
  EXPECT_EQ(diagnostics.Get(Diagnostics::kStreamUnderflows), 4u);
}

TEST(AudioRenderer, BlockLengthComesFromTheSignalVectorSizeElseTheDeviceBuffer)
{
  struct Case
  {
    const char* mSignalVectorSize;
    const char* mIOVectorSize;
    int mBlockFrames;
  };
  const Case cases[] = {
    {"32", "512", 32}, {"1024", "512", 1024}, {"0", "512", 512}, {"none", "256", 256},
    {"0", "0", IPlugBase::kDefaultBlockSize}, {"99999999", "128", 128},
  };
  for (const Case& c : cases)
  {
    AppSettings settings;
    settings.mSignalVectorSize = c.mSignalVectorSize;
    settings.mIOVectorSize = c.mIOVectorSize;
    EXPECT_EQ(AudioOutput::BlockFrames(settings), c.mBlockFrames) << c.mSignalVectorSize << " / " << c.mIOVectorSize;
  }
}
