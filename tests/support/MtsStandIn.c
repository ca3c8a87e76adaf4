/* A stand-in for a tuning master's library. Tests set the master's presence, scale name and
   table through the StandIn_ functions and load the library through the client. */

#include <math.h>
#include <stdbool.h>

static bool gHasMaster = false;
static int gClients = 0;
static double gTable[128];
static const char* gScaleName = "Stand-in";

void StandIn_SetMaster(bool present) { gHasMaster = present; }
void StandIn_SetScaleName(const char* name) { gScaleName = name; }
void StandIn_SetFrequency(int note, double hertz) { gTable[note & 127] = hertz; }
int StandIn_Clients(void) { return gClients; }

void StandIn_SetStandardTable(void)
{
  for (int note = 0; note < 128; ++note)
    gTable[note] = 440.0 * pow(2.0, (note - 69) / 12.0);
}

void MTS_RegisterClient(void) { ++gClients; }
void MTS_DeregisterClient(void) { --gClients; }
bool MTS_HasMaster(void) { return gHasMaster; }
bool MTS_ShouldFilterNote(char note, char channel) { (void)channel; return gHasMaster && note == 13; }
const double* MTS_GetTuningTable(void) { return gTable; }
const char* MTS_GetScaleName(void) { return gScaleName; }
