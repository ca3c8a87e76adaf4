#pragma once
// The plug-in's double samples into the host's float buffers, for the float process calls.
// Audio thread; the buffers never overlap.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// out[i] = (float)in[i], or out[i] += (float)in[i] when accumulating (the old process call).
inline void DoublesToFloats(const double* __restrict in, float* __restrict out, int n, bool accumulate)
{
  int i = 0;
#if defined(__SSE2__)
  // Four at a time: two conversions of two doubles, joined into one vector of four floats
  // (the same rounding as a scalar conversion).
  for (; i + 4 <= n; i += 4)
  {
    __m128 four = _mm_movelh_ps(_mm_cvtpd_ps(_mm_loadu_pd(in + i)), _mm_cvtpd_ps(_mm_loadu_pd(in + i + 2)));
    if (accumulate)
      four = _mm_add_ps(_mm_loadu_ps(out + i), four);
    _mm_storeu_ps(out + i, four);
  }
#endif
  for (; i < n; ++i)
    out[i] = accumulate ? out[i] + static_cast<float>(in[i]) : static_cast<float>(in[i]);
}
