#pragma once
// White noise from one process-wide multiplicative generator (state x 16807, signed 32-bit,
// wrapping; initial state 1) that every synthesizer of the process draws from.
//
// A render takes a run of values at once: one atomic update claims the next `count` states
// for that caller alone, so renders on different audio threads never share or skip a value
// and need no lock. The run itself is then stepped locally.

#include <cstdint>

class NoiseGenerator
{
public:
  static constexpr uint32_t kMultiplier = 16807;
  static constexpr double kScale = 4.6566129e-10; // about 2^-31: full scale -1..1

  // Claims the next `count` values of the shared sequence.
  static NoiseGenerator Take(int count);
  // A run that claims nothing, for renders that draw no noise.
  static NoiseGenerator None() { return NoiseGenerator(0); }

  // The shared state as the signed 32-bit value the sequence is defined on.
  static int32_t SharedState();
  // Puts the shared state back to where a process starts (1): for runs that must repeat
  // exactly whatever ran before them in the process, such as recorded-output tests.
  static void RestartShared();

  // The next value of the claimed run; call at most `count` times.
  double Next()
  {
    mState *= kMultiplier; // unsigned: wraps modulo 2^32 without undefined behaviour
    return static_cast<int32_t>(mState) * kScale;
  }

  // The state after the last Next().
  int32_t State() const { return static_cast<int32_t>(mState); }

private:
  explicit NoiseGenerator(uint32_t state) : mState(state) {}
  uint32_t mState;
};
