// The stand-alone program.

#include <cstdio>
#include <memory>

#include "engine/Gantrix.h"
#include "engine/MakePlug.h"

int main()
{
  uint16_t midiOutputChannel = 0;
  std::unique_ptr<Gantrix> plug(MakePlug(nullptr, &midiOutputChannel));
  if (!plug)
    return 0;
  std::printf("Gantrix %s: the plug-in is ready; the window and audio arrive with the stand-alone shell.\n",
              "1.2.0");
  return 0;
}
