// The sequencer clock: step lengths from tempo, division and swing, and the boundaries.

#include "engine/Gantrix.h"

void Gantrix::UpdateTiming() {}
void Gantrix::SyncPosition(bool /*restart*/) {}
void Gantrix::QuantizePosition() {}
void Gantrix::AdvanceStep(int /*offset*/) {}
void Gantrix::FollowHost() {}
void Gantrix::ProcessSamples(int /*count*/, int /*start*/) {}

double Gantrix::GetTempo() const
{
  return RoundToThousandths(mClockTempo);
}
