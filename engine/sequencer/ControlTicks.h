#pragma once
// Cuts audio blocks at control ticks of a fixed number of samples. A tick begun near the
// end of one block goes on in the next, so ticks stay exactly tickLength samples apart
// whatever the block size.

struct SubBlock
{
  int mLength = 0;
  bool mTickBegins = false; // the internal synthesizer's control tick runs first
};

// The next sub-block of a block that has `remaining` samples left. tickRemaining holds the
// samples left of the tick that an earlier sub-block began (0 when the next one begins).
// tickLength must be above 0.
inline SubBlock NextSubBlock(int tickLength, int& tickRemaining, int remaining)
{
  SubBlock sub;
  if (tickRemaining > 0)
  {
    sub.mLength = tickRemaining < remaining ? tickRemaining : remaining;
    tickRemaining -= sub.mLength;
    return sub;
  }
  sub.mTickBegins = true;
  if (tickLength <= remaining)
  {
    sub.mLength = tickLength;
  }
  else
  {
    sub.mLength = remaining;
    tickRemaining = tickLength - remaining;
  }
  return sub;
}
