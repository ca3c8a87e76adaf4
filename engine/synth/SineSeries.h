#pragma once
// Sums of harmonic sines over one period, by an inverse FFT instead of one sin() per term:
//   out[k] = sum over j = 1..count of amplitudes[j] x sin(2 pi j k / size), k = 0..size-1.
// Used once per process to build the wavetables; never on the audio thread.

#include <complex>
#include <vector>

class SineSeries
{
public:
  // size: a power of two.
  explicit SineSeries(int size);

  // amplitudes[0] is unused; count <= size / 2. Writes size values to out.
  void Sum(const double* amplitudes, int count, double* out);

  int Size() const { return mSize; }

private:
  int mSize;
  std::vector<std::complex<double>> mTwiddles; // e^(+2 pi i m / size), m = 0..size/2-1
  std::vector<int> mBitReversed;
  std::vector<std::complex<double>> mWork;
};
