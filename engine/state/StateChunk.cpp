// The state chunk and the program operations.

#include "engine/Gantrix.h"

bool Gantrix::SerializeState(ByteChunk* chunk)
{
  return IPlugBase::SerializeState(chunk);
}

int Gantrix::UnserializeState(ByteChunk* chunk, int startPos)
{
  return IPlugBase::UnserializeState(chunk, startPos);
}

void Gantrix::ModifyCurrentPreset(const char* name)
{
  mStateVersion = kStateVersion;
  IPlugBase::ModifyCurrentPreset(name);
}
