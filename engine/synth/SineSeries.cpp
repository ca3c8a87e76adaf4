#include "SineSeries.h"

#include <cmath>
#include <numbers>

SineSeries::SineSeries(int size)
  : mSize(size),
    mTwiddles(static_cast<size_t>(size / 2)),
    mBitReversed(static_cast<size_t>(size)),
    mWork(static_cast<size_t>(size))
{
  // Each twiddle straight from cos/sin, so the error does not grow along the table.
  for (int m = 0; m < size / 2; ++m)
  {
    const double angle = 2.0 * std::numbers::pi * m / size;
    mTwiddles[static_cast<size_t>(m)] = {std::cos(angle), std::sin(angle)};
  }
  int bits = 0;
  while ((1 << bits) < size)
    ++bits;
  for (int k = 0; k < size; ++k)
  {
    int reversed = 0;
    for (int b = 0; b < bits; ++b)
      reversed |= ((k >> b) & 1) << (bits - 1 - b);
    mBitReversed[static_cast<size_t>(k)] = reversed;
  }
}

void SineSeries::Sum(const double* amplitudes, int count, double* out)
{
  // X[k] = sum c[j] e^(+2 pi i j k / N) with c[j] = amplitudes[j]; the sine sum is Im X[k].
  for (int k = 0; k < mSize; ++k)
  {
    const int j = mBitReversed[static_cast<size_t>(k)];
    mWork[static_cast<size_t>(k)] = j >= 1 && j <= count ? amplitudes[j] : 0.0;
  }
  // Iterative radix-2 butterflies.
  for (int half = 1; half < mSize; half *= 2)
  {
    const int stride = mSize / (2 * half);
    for (int start = 0; start < mSize; start += 2 * half)
    {
      for (int m = 0; m < half; ++m)
      {
        std::complex<double>& lo = mWork[static_cast<size_t>(start + m)];
        std::complex<double>& hi = mWork[static_cast<size_t>(start + m + half)];
        const std::complex<double>& w = mTwiddles[static_cast<size_t>(m * stride)];
        // Written out: the library's complex product checks for infinities on every call.
        const std::complex<double> twiddled(hi.real() * w.real() - hi.imag() * w.imag(),
                                            hi.real() * w.imag() + hi.imag() * w.real());
        hi = lo - twiddled;
        lo += twiddled;
      }
    }
  }
  for (int k = 0; k < mSize; ++k)
    out[k] = mWork[static_cast<size_t>(k)].imag();
}
