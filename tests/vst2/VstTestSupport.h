#pragma once
// The plug-in library as a host meets it: loaded once per test process, and effects opened
// through its entry with the test host.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VstHost.h"

inline const VstPluginLibrary& GantrixLibrary()
{
  static const VstPluginLibrary library(GX_VST2_LIBRARY);
  return library;
}

// A fresh effect through VSTPluginMain (or the legacy "main").
inline std::unique_ptr<VstHostEffect> OpenGantrix(const char* entry = "VSTPluginMain")
{
  const VstPluginLibrary& library = GantrixLibrary();
  EXPECT_TRUE(library.IsLoaded()) << library.Error();
  auto effect = std::make_unique<VstHostEffect>(library.Entry(entry));
  EXPECT_TRUE(effect->IsOpen());
  return effect;
}

// An effect opened, at 44100 Hz with blocks of 512, resumed.
inline std::unique_ptr<VstHostEffect> StartGantrix(double sampleRate = 44100.0, int blockSize = 512)
{
  auto effect = OpenGantrix();
  effect->Start(sampleRate, blockSize);
  return effect;
}
