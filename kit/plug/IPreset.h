#pragma once
// One of the plug-in's programs as the kit keeps it: a name and the program's state chunk.

#include "kit/base/ByteChunk.h"

struct IPreset
{
  static constexpr int kMaxNameLength = 255;

  bool mInitialized = false;
  char mName[kMaxNameLength + 1] = "empty";
  ByteChunk mChunk;
};
