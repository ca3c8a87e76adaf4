/*
 * Tests conversion between pitch and frequency. NoteToFrequency reads a table by an index of 128
 * steps per semitone, interpolates linearly between entries, and holds the end values past both
 * ends. A plug asks a tuning master for a key's frequency and maps it back to such an index. Each
 * plug registers its own client and releases it when destroyed. With no master, or with no
 * library, every answer is that of standard tuning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/NoteFrequency.h"
#include "kit/microtuning/MTSClient.h"
#include "support/PlugFixture.h"
#include "support/TuningMasterStandIn.h"

// 69 × 128 = 8832 gives 440 Hz. 8896 lies halfway between table points, so its 453.082 is the mean
// of 440 and 466.164. From 17280 up and from -17280 down, the result stays at the end values.
TEST(NoteToFrequency, InterpolatesTheTablesLinearly)
{
  const struct
  {
    int index;
    double hertz;
  } cases[] = {
    {0, 8.176},          {8832, 440.0},     {8896, 453.082},       {8960, 466.164},
    {17280, 19912.127},  {20000, 19912.127}, {-1536, 4.088},       {-17280, 0.0033570162},
    {-100000, 0.0033570162}, {124 * 128, 10548.08}, {127 * 128, 12543.85},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(NoteToFrequency(c.index), c.hertz, 1e-9) << c.index;
}

using MicrotuningWithMaster = TuningMasterStandIn;

TEST_F(MicrotuningWithMaster, EachObjectRegistersItsOwnClient)
{
  {
    PlugPtr first = MakeTestPlug();
    PlugPtr second = MakeTestPlug();
    EXPECT_EQ(Clients(), 2);
  }
  EXPECT_EQ(Clients(), 0);
}

TEST_F(MicrotuningWithMaster, RetunedNotesFindTheirPitchIndex)
{
  PlugPtr plug = MakeTestPlug();
  SetMaster(false);
  EXPECT_FALSE(plug->HasTuningMaster());
  // Without a master, the index is the key times 128: 60 × 128 = 7680.
  EXPECT_EQ(plug->NoteToPitchIndex(60), 7680);
  EXPECT_STREQ(plug->GetMicroTuningName(), "");

  SetMaster(true);
  EXPECT_TRUE(plug->HasTuningMaster());
  SetFrequency(69, 440.0);
  EXPECT_EQ(plug->NoteToPitchIndex(69), 8832);
  SetFrequency(69, 453.082); // a quarter tone up
  EXPECT_NEAR(plug->NoteToPitchIndex(69), 8896, 1);
  // Frequencies far outside the table, and NaN, still map to an index inside the table rather than
  // failing.
  SetFrequency(69, 1.0);
  EXPECT_EQ(plug->NoteToPitchIndex(69), 4);
  SetFrequency(69, 30000.0);
  EXPECT_EQ(plug->NoteToPitchIndex(69), 17276);
  SetFrequency(69, NAN);
  EXPECT_EQ(plug->NoteToPitchIndex(69), 8640);

  SetScaleName("Werckmeister III");
  EXPECT_STREQ(plug->GetMicroTuningName(), "Micro Tuning: Werckmeister III");
  EXPECT_TRUE(plug->ShouldFilterNote(13));
  EXPECT_FALSE(plug->ShouldFilterNote(14));
}

TEST(MicrotuningWithoutLibrary, AnswersAsStandardTuning)
{
  // Points the loader at a library that does not exist. The client calls then still answer with
  // the scale name "12-TET" and 440 Hz for key 69.
  setenv("GANTRIX_TEST_MTS_LIBRARY", "/nonexistent/libMTS.so", 1);
  PlugPtr plug = MakeTestPlug();
  EXPECT_FALSE(plug->HasTuningMaster());
  EXPECT_FALSE(plug->ShouldFilterNote(13));
  EXPECT_EQ(plug->NoteToPitchIndex(127), 127 * 128);
  MTSClient* client = MTS_RegisterClient();
  EXPECT_STREQ(MTS_GetScaleName(client), "12-TET");
  EXPECT_NEAR(MTS_NoteToFrequency(client, 69, -1), 440.0, 1e-12);
  MTS_DeregisterClient(client);
}
