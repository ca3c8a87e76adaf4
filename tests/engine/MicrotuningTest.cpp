#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>

#include "engine/NoteFrequency.h"
#include "kit/microtuning/MTSClient.h"
#include "support/PlugFixture.h"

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

// Each test runs in its own process, so the client loads the library the test names.
class MicrotuningWithMaster : public testing::Test
{
protected:
  void SetUp() override
  {
    setenv("GANTRIX_TEST_MTS_LIBRARY", GX_MTS_STANDIN_PATH, 1);
    mLibrary = dlopen(GX_MTS_STANDIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(mLibrary, nullptr);
    Call<void (*)()>("StandIn_SetStandardTable")();
  }
  void TearDown() override { dlclose(mLibrary); }

  template <class Function> Function Call(const char* name)
  {
    return reinterpret_cast<Function>(dlsym(mLibrary, name));
  }
  void SetMaster(bool present) { Call<void (*)(bool)>("StandIn_SetMaster")(present); }
  void SetFrequency(int note, double hertz) { Call<void (*)(int, double)>("StandIn_SetFrequency")(note, hertz); }

  void* mLibrary = nullptr;
};

TEST_F(MicrotuningWithMaster, EachObjectRegistersItsOwnClient)
{
  auto clients = Call<int (*)()>("StandIn_Clients");
  {
    PlugPtr first = MakeTestPlug();
    PlugPtr second = MakeTestPlug();
    EXPECT_EQ(clients(), 2);
  }
  EXPECT_EQ(clients(), 0);
}

TEST_F(MicrotuningWithMaster, RetunedNotesFindTheirPitchIndex)
{
  PlugPtr plug = MakeTestPlug();
  SetMaster(false);
  EXPECT_FALSE(plug->HasTuningMaster());
  EXPECT_EQ(plug->NoteToPitchIndex(60), 7680);
  EXPECT_STREQ(plug->GetMicroTuningName(), "");

  SetMaster(true);
  EXPECT_TRUE(plug->HasTuningMaster());
  SetFrequency(69, 440.0);
  EXPECT_EQ(plug->NoteToPitchIndex(69), 8832);
  SetFrequency(69, 453.082); // a quarter tone up
  EXPECT_NEAR(plug->NoteToPitchIndex(69), 8896, 1);
  SetFrequency(69, 1.0);
  EXPECT_EQ(plug->NoteToPitchIndex(69), 4);
  SetFrequency(69, 30000.0);
  EXPECT_EQ(plug->NoteToPitchIndex(69), 17276);
  SetFrequency(69, NAN);
  EXPECT_EQ(plug->NoteToPitchIndex(69), 8640);

  Call<void (*)(const char*)>("StandIn_SetScaleName")("Werckmeister III");
  EXPECT_STREQ(plug->GetMicroTuningName(), "Micro Tuning: Werckmeister III");
  EXPECT_TRUE(plug->ShouldFilterNote(13));
  EXPECT_FALSE(plug->ShouldFilterNote(14));
}

TEST(MicrotuningWithoutLibrary, AnswersAsStandardTuning)
{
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
