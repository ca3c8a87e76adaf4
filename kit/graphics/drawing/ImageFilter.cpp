/*
 * Scales frames of premultiplied ARGB pixels by area averaging, one axis at a time. MakeTaps lists
 * the source pixels and weights behind each output pixel, frame by frame, so no tap crosses a
 * frame edge; it runs once for columns and once for rows. FilterFrames filters each needed source
 * row across into a small ring of float rows, sums those rows down with the row taps, and packs
 * the sums back into 0xAARRGGBB words. FilteredSize repeats the size arithmetic without pixels, so
 * the two must stay in step.
 */
#include "ImageFilter.h"

#include <algorithm>
#include <cmath>

namespace {

// Source pixels and their weights that make one output pixel along a line.
struct Tap
{
  int mIndex;
  float mWeight;
};
struct Taps
{
  std::vector<int> mStart; // taps of output pixel i: mTaps[mStart[i] .. mStart[i + 1])
  std::vector<Tap> mTaps;
  int mMost = 0;           // the most taps of one output pixel
};

int FilteredLength(int sourceLength, int fromPercent, int toPercent)
{
  // Ceiling of sourceLength x toPercent / fromPercent, done in 64 bits so the product cannot
  // overflow an int. For example, 31 pixels going from 200% to 100% give (3100 + 199) / 200 = 16,
  // and 30 pixels give 15.
  return static_cast<int>((static_cast<long long>(sourceLength) * toPercent + fromPercent - 1) / fromPercent);
}

// The taps along a line of frames, frameLength source pixels long each.
Taps MakeTaps(int frames, int frameLength, int fromPercent, int toPercent)
{
  Taps taps;
  const int outLength = FilteredLength(frameLength, fromPercent, toPercent);
  // The number of source pixels per output pixel: output pixel i covers [i x step, (i + 1) x step)
  // of its frame.
  const double step = static_cast<double>(fromPercent) / toPercent;
  for (int frame = 0; frame < frames; ++frame)
  {
    const int offset = frame * frameLength;
    for (int i = 0; i < outLength; ++i)
    {
      taps.mStart.push_back(static_cast<int>(taps.mTaps.size()));
      const double begin = i * step;
      // The last output pixel of a frame is cut at the frame's end. For example, halving a 3-pixel
      // frame gives step 2: pixel 0 takes sources 0 and 1 at 0.5 each, and pixel 1 takes source 2
      // alone at weight 1.
      const double end = std::min((i + 1) * step, static_cast<double>(frameLength));
      double covered = 0.0;
      const size_t first = taps.mTaps.size();
      for (int s = static_cast<int>(std::floor(begin)); s < end && s < frameLength; ++s)
      {
        const double overlap = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
        // Slivers left by floating-point rounding at whole-number boundaries are dropped, not kept
        // as near-zero taps.
        if (overlap <= 1e-9)
          continue;
        taps.mTaps.push_back({offset + s, static_cast<float>(overlap)});
        covered += overlap;
      }
      // Dividing by the covered length makes each pixel's weights sum to 1, whether it covers a
      // full step or a cut edge.
      for (size_t t = first; t < taps.mTaps.size(); ++t)
        taps.mTaps[t].mWeight = static_cast<float>(taps.mTaps[t].mWeight / covered);
      // mMost bounds how many source rows one output row reads, and so sets the ring size in
      // FilterFrames.
      taps.mMost = std::max(taps.mMost, static_cast<int>(taps.mTaps.size() - first));
    }
  }
  // A closing entry, so that mStart[i + 1] also exists for the last output pixel.
  taps.mStart.push_back(static_cast<int>(taps.mTaps.size()));
  return taps;
}

} // namespace

void FilteredSize(int width, int height, int frames, bool framesAreHorizontal, int fromPercent, int toPercent,
                  int* outWidth, int* outHeight)
{
  // Fewer than one frame counts as one. Each frame is width / framesAcross or height / framesDown
  // pixels, and any remainder of an uneven division is left out.
  frames = std::max(frames, 1);
  const int framesAcross = framesAreHorizontal ? frames : 1;
  const int framesDown = framesAreHorizontal ? 1 : frames;
  *outWidth = framesAcross * FilteredLength(width / framesAcross, fromPercent, toPercent);
  *outHeight = framesDown * FilteredLength(height / framesDown, fromPercent, toPercent);
}

PixelVector FilterFrames(const uint32_t* pixels, int width, int height, int frames, bool framesAreHorizontal,
                                   int fromPercent, int toPercent, int* outWidth, int* outHeight)
{
  frames = std::max(frames, 1);
  const int framesAcross = framesAreHorizontal ? frames : 1;
  const int framesDown = framesAreHorizontal ? 1 : frames;
  const Taps columns = MakeTaps(framesAcross, width / framesAcross, fromPercent, toPercent);
  const Taps rows = MakeTaps(framesDown, height / framesDown, fromPercent, toPercent);
  const int w = static_cast<int>(columns.mStart.size()) - 1;
  const int h = static_cast<int>(rows.mStart.size()) - 1;
  *outWidth = w;
  *outHeight = h;
  PixelVector out(static_cast<size_t>(w) * h);

  // Source rows filtered across, kept in a ring while the output rows that need them come
  // (the source rows of successive output rows only move forward).
  const int ringSize = rows.mMost + 1;
  std::vector<float> ring(static_cast<size_t>(ringSize) * w * 4);
  std::vector<int> ringRow(static_cast<size_t>(ringSize), -1);
  std::vector<float> unpacked(static_cast<size_t>(width) * 4);
  auto across = [&](int sourceRow) -> const float* {
    // The rows of one output row are consecutive and number at most mMost, so with mMost + 1 slots
    // they never evict each other. A row shared with the previous output row is found again
    // without being filtered anew.
    const size_t slot = static_cast<size_t>(sourceRow % ringSize);
    float* line = &ring[slot * w * 4];
    if (ringRow[slot] == sourceRow)
      return line;
    ringRow[slot] = sourceRow;
    // The row's channels as floats first (a, r, g, b), then each output pixel's taps.
    const uint32_t* in = pixels + static_cast<size_t>(sourceRow) * width;
    for (size_t x = 0; x < static_cast<size_t>(width); ++x)
    {
      unpacked[4 * x] = static_cast<float>(in[x] >> 24);
      unpacked[4 * x + 1] = static_cast<float>((in[x] >> 16) & 0xFF);
      unpacked[4 * x + 2] = static_cast<float>((in[x] >> 8) & 0xFF);
      unpacked[4 * x + 3] = static_cast<float>(in[x] & 0xFF);
    }
    for (size_t x = 0; x < static_cast<size_t>(w); ++x)
    {
      float acc[4] = {0.f, 0.f, 0.f, 0.f};
      for (int t = columns.mStart[x]; t < columns.mStart[x + 1]; ++t)
      {
        const Tap& tap = columns.mTaps[static_cast<size_t>(t)];
        const float* p = &unpacked[4 * static_cast<size_t>(tap.mIndex)];
        for (int c = 0; c < 4; ++c)
          acc[c] += tap.mWeight * p[c];
      }
      for (int c = 0; c < 4; ++c)
        line[4 * x + static_cast<size_t>(c)] = acc[c];
    }
    return line;
  };

  std::vector<float> sum(static_cast<size_t>(w) * 4);
  // Rounded to the nearest whole value, at most limit.
  const auto channel = [](float v, uint32_t limit) {
    // Negative sums give 0, and the rest round half up: 127.5 becomes 128.
    const uint32_t c = v > 0.f ? static_cast<uint32_t>(v + 0.5f) : 0u;
    return c < limit ? c : limit;
  };
  for (int y = 0; y < h; ++y)
  {
    std::fill(sum.begin(), sum.end(), 0.f);
    for (int t = rows.mStart[static_cast<size_t>(y)]; t < rows.mStart[static_cast<size_t>(y) + 1]; ++t)
    {
      const Tap& tap = rows.mTaps[static_cast<size_t>(t)];
      const float* line = across(tap.mIndex);
      for (size_t i = 0; i < sum.size(); ++i)
        sum[i] += tap.mWeight * line[i];
    }
    uint32_t* outRow = &out[static_cast<size_t>(y) * w];
    for (size_t x = 0; x < static_cast<size_t>(w); ++x)
    {
      const uint32_t a = channel(sum[4 * x], 255u);
      // Premultiplied: no colour above its alpha.
      outRow[x] = (a << 24) | (channel(sum[4 * x + 1], a) << 16) | (channel(sum[4 * x + 2], a) << 8) |
                  channel(sum[4 * x + 3], a);
    }
  }
  return out;
}
