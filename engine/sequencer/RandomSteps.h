#pragma once
// The draws of the "Random" mode: a per-instance generator, so instances never share state
// and every run repeats the same sequence. Draws are 0..32767; their remainders modulo 256
// are equally likely and every step index comes up.

#include <cstdint>

class RandomSteps
{
public:
  static constexpr uint32_t kInitialState = 1;

  int Next()
  {
    // The classic 31-bit linear congruential generator; the upper 15 bits are the draw.
    mState = mState * 1103515245u + 12345u;
    return static_cast<int>((mState >> 16) & 0x7FFF);
  }
  void Restart(uint32_t state = kInitialState) { mState = state; }

private:
  uint32_t mState = kInitialState;
};
