#pragma once
// A fixture with the tuning master's stand-in library (support/MtsStandIn.c): the plug-in's
// microtuning client is pointed at it, and the test sets the master's presence, scale name
// and tuning table through it. Each test runs in its own process, so the client loads the
// library the test names. Starts with standard tuning and no master.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

class TuningMasterStandIn : public testing::Test
{
protected:
  void SetUp() override
  {
    setenv("GANTRIX_TEST_MTS_LIBRARY", GX_MTS_STANDIN_PATH, 1);
    mLibrary = dlopen(GX_MTS_STANDIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(mLibrary, nullptr);
    Call<void (*)()>("StandIn_SetStandardTable")();
  }
  void TearDown() override
  {
    if (mLibrary)
      dlclose(mLibrary);
  }

  void SetMaster(bool present) { Call<void (*)(bool)>("StandIn_SetMaster")(present); }
  void SetFrequency(int note, double hertz) { Call<void (*)(int, double)>("StandIn_SetFrequency")(note, hertz); }
  // The stand-in keeps the pointer: pass a text that outlives the test.
  void SetScaleName(const char* name) { Call<void (*)(const char*)>("StandIn_SetScaleName")(name); }
  // Clients registered and not yet deregistered.
  int Clients() { return Call<int (*)()>("StandIn_Clients")(); }

private:
  template <class Function> Function Call(const char* name)
  {
    return reinterpret_cast<Function>(dlsym(mLibrary, name));
  }

  void* mLibrary = nullptr;
};
