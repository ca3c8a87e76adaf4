// Programs at start: the startup bank file, else the factory bank.

#include "engine/Synth.h"

bool Synth::LoadStartupBank()
{
  return false;
}
