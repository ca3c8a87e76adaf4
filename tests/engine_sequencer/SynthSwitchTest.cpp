// A step that switches the synthesizer on ("Control A" on "S: On/Off"): its audio begins
// with the control tick (or the part of it in this block) in which the step falls, as the
// synthesizer renders tick by tick, whatever the block size.

#include <gtest/gtest.h>

#include "support/SequencerRig.h"

TEST(SynthSwitch, AStepSwitchingTheSynthesizerOnSoundsFromTheStartOfItsControlTick)
{
  // 44100 Hz, 120 BPM, "1/16": step 1 begins at sample 5512, in the tick of samples
  // 5500..5543 (ticks of 44).
  struct Case
  {
    int mBlockSize;
    long long mFirstRendered; // the tick's start, or the block's when the tick began earlier
  };
  const Case cases[] = {{512, 5500}, {100, 5500}, {64, 5504}, {4096, 5500}, {1, 5512}};
  for (const Case& c : cases)
  {
    SequencerRig rig(44100.0, c.mBlockSize);
    rig.Set(kSynthOnOff, 0.0);
    rig.Set(kControlA, 0.0); // target: parameter 0, "S: On/Off"
    rig.SetStep(kStepControlA, 0, 0.0);
    rig.SetStep(kStepControlA, 1, 127.0);
    rig.KeepAudio();
    rig.Plug().Start();
    rig.Run(6000);
    const std::vector<double>& left = rig.Left();
    for (long long i = 0; i < c.mFirstRendered; ++i)
      ASSERT_EQ(left[static_cast<size_t>(i)], 0.0) << "block " << c.mBlockSize << ", sample " << i;
    bool sounds = false;
    for (long long i = c.mFirstRendered; i < c.mFirstRendered + 4; ++i)
      sounds = sounds || left[static_cast<size_t>(i)] != 0.0;
    EXPECT_TRUE(sounds) << "block " << c.mBlockSize;
  }
}
