/*
 * Hands out runs of the shared multiplicative sequence: Take raises the multiplier to count,
 * atomically multiplies the shared state by that power, and returns a generator that starts at the
 * state before the claimed run.
 */
#include "NoiseGenerator.h"

#include <atomic>

namespace {

std::atomic<uint32_t> gSharedState{1};

// 16807^count modulo 2^32, by squaring.
uint32_t MultiplierPower(int count)
{
  uint32_t result = 1;
  uint32_t base = NoiseGenerator::kMultiplier;
  // Zero or negative count gives 1, which claims nothing. For count 3 (binary 11), result becomes
  // 16807, base becomes 16807^2, then result becomes 16807^3.
  for (unsigned n = count > 0 ? static_cast<unsigned>(count) : 0u; n != 0; n >>= 1)
  {
    if (n & 1u)
      result *= base;
    base *= base;
  }
  return result;
}

} // namespace

NoiseGenerator NoiseGenerator::Take(int count)
{
  const uint32_t advance = MultiplierPower(count);
  uint32_t start = gSharedState.load(std::memory_order_relaxed);
  // Only this one variable is shared, so relaxed ordering suffices for the exchange.
  while (!gSharedState.compare_exchange_weak(start, start * advance, std::memory_order_relaxed))
  {
  }
  // Next multiplies before returning, so the first value is start x 16807.
  return NoiseGenerator(start);
}

int32_t NoiseGenerator::SharedState()
{
  return static_cast<int32_t>(gSharedState.load(std::memory_order_relaxed));
}

void NoiseGenerator::RestartShared()
{
  gSharedState.store(1, std::memory_order_relaxed);
}
