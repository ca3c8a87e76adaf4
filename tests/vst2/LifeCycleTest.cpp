// The whole life of effects as hosts run it: create, resume, process, change rate and
// block size, suspend, close; several effects at once from several threads.

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "VstTestSupport.h"

TEST(VstLifeCycle, CreateResumeProcessChangeRateSuspendClose)
{
  auto effect = OpenGantrix();
  effect->Start(44100.0, 512);
  effect->Transport().mPlaying = true;
  effect->Run(44100, 512);
  effect->Run(4096, 512, true);

  // A rate change while running: the plug-in suspends, resets and resumes by itself.
  effect->SetSampleRate(96000.0);
  effect->Run(9600, 512);
  effect->SetBlockSize(128);
  effect->Run(9600, 128, true);

  // The host's own order: suspend, change, resume.
  effect->Suspend();
  effect->SetSampleRate(48000.0);
  effect->SetBlockSize(1024);
  effect->Resume();
  effect->Run(48000, 1024);
  effect->QueueMidi(3, 0x90, 60, 100);
  effect->QueueMidi(700, 0x80, 60, 0);
  effect->Run(2048, 1024);
  effect->Suspend();
  effect->Resume();
  effect->Resume();
  effect->Run(1024, 1024);
  effect->Suspend();
  effect->Close();
  EXPECT_FALSE(effect->IsOpen());
}

TEST(VstLifeCycle, EffectsOpenedFromSeveralThreadsAtOnceAreDistinctAndWork)
{
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  std::vector<AEffect*> records(kThreads, nullptr);
  std::vector<std::vector<uint8_t>> chunks(kThreads);
  std::vector<float> swings(kThreads, -1.0f);
  std::atomic<int> ready{0};

  for (int t = 0; t < kThreads; ++t)
  {
    threads.emplace_back([&, t] {
      ++ready;
      while (ready.load() < kThreads)
        std::this_thread::yield();
      VstHostEffect effect(GantrixLibrary().Entry(t % 2 ? "main" : "VSTPluginMain"));
      if (!effect.IsOpen())
        return;
      records[static_cast<size_t>(t)] = effect.Effect();
      effect.Start(44100.0 + 100.0 * t, 256);
      const float swing = 0.25f * static_cast<float>(t);
      effect.SetParameter(35, swing);
      effect.Transport().mPlaying = true;
      effect.Run(44100, 256);
      swings[static_cast<size_t>(t)] = effect.GetParameter(35);
      chunks[static_cast<size_t>(t)] = effect.GetChunk(false);
      // Kept open until every thread has read its values, so the records are all alive at once.
      ++ready;
      while (ready.load() < 2 * kThreads)
        std::this_thread::yield();
    });
  }
  for (std::thread& thread : threads)
    thread.join();

  std::set<AEffect*> distinct(records.begin(), records.end());
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads));
  EXPECT_EQ(distinct.count(nullptr), 0u);
  for (int t = 0; t < kThreads; ++t)
  {
    EXPECT_EQ(swings[static_cast<size_t>(t)], 0.25f * static_cast<float>(t)) << t;
    EXPECT_FALSE(chunks[static_cast<size_t>(t)].empty());
    for (int u = 0; u < t; ++u)
      EXPECT_NE(chunks[static_cast<size_t>(t)], chunks[static_cast<size_t>(u)]) << t << " " << u;
  }
}
