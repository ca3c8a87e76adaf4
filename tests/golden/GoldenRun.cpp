/*
 * Reduces a run's output to per-segment digests, then either writes them to a fixture text file or
 * compares them with the one recorded. Audio passes through Audio into AddSample, which advances
 * the absolute position and folds each sample into the segment it falls in. Midi folds a message
 * into the segment of its own sample. The constructor first reads the fixture's probe positions,
 * so that AddSample can keep the left value at exactly those samples. Check must come after all
 * audio and MIDI have been added, because it compares the whole segment list and uses the final
 * position to size the last segment.
 */
#include "GoldenRun.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Fixtures are read from and written to the source directory the build names, so recording
// rewrites the files there.
constexpr const char* kFixtureFolder = GX_SOURCE_DIR "/tests/golden/fixtures/";
// At most this many differing segments are described one by one; the count of all of them is still
// checked at the end.
constexpr int kMaxReportedSegments = 5;

// The +-1 weight of an absolute sample for a channel: bits of a mixed sample index.
double Weight(long long sample, int channel)
{
  // The same sample and channel always give the same sign, so recording and checking agree. The
  // mixing makes the signs of neighbouring samples unrelated, so a signal shifted by one sample
  // moves the projection even when its energy is unchanged. Bit 0 gives the left sign and bit 1
  // the right.
  uint64_t x = static_cast<uint64_t>(sample) + 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  return (x >> channel) & 1 ? 1.0 : -1.0;
}

struct Fixture
{
  bool mFound = false;
  long long mSegmentLength = 0;
  std::string mSetup;
  std::vector<GoldenSegment> mSegments;
};

// A missing file yields a fixture with mFound false. Lines matching no key, such as the leading #
// comment, are skipped.
Fixture ReadFixture(const std::string& path)
{
  Fixture fixture;
  std::ifstream in(path);
  if (!in)
    return fixture;
  std::string line;
  while (std::getline(in, line))
  {
    // The setup text is taken whole after its prefix, because it contains spaces that the
    // tokenising below would split.
    if (line.rfind("setup ", 0) == 0)
    {
      fixture.mSetup = line.substr(6);
      continue;
    }
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "segment-length")
    {
      fields >> fixture.mSegmentLength;
    }
    else if (key == "s")
    {
      GoldenSegment s;
      // Numbers are read as text and converted with strtod, which accepts the inf and nan text
      // printf writes; extracting a double from the stream fails on those.
      std::string hash, values[6];
      fields >> s.mMidiCount >> hash;
      // Hashes are written as 16 hex digits, and base-16 parsing restores all 64 bits.
      s.mMidiHash = std::strtoull(hash.c_str(), nullptr, 16);
      for (std::string& value : values)
        fields >> value;
      for (int c = 0; c < 2; ++c)
      {
        s.mEnergy[c] = std::strtod(values[c].c_str(), nullptr);
        s.mProjection[c] = std::strtod(values[2 + c].c_str(), nullptr);
      }
      for (int p = 0; p < 2; ++p)
      {
        fields >> s.mProbeSample[p] >> values[4 + p];
        s.mProbeValue[p] = std::strtod(values[4 + p].c_str(), nullptr);
      }
      fixture.mSegments.push_back(s);
    }
  }
  // A file without a positive segment-length counts as not found, and Check reports it like a
  // missing file.
  fixture.mFound = fixture.mSegmentLength > 0;
  return fixture;
}

void WriteFixture(const std::string& path, long long segmentLength, const std::string& setup,
                  const std::vector<GoldenSegment>& segments)
{
  // ASSERT_NE returns from this void function on failure, so nothing is written and gtest records
  // the error.
  FILE* out = std::fopen(path.c_str(), "w");
  ASSERT_NE(out, nullptr) << "cannot write " << path;
  std::fprintf(out, "# Recorded output; see tests/golden/GoldenRun.h. Per segment: MIDI count and hash, "
                    "sum of squares left/right, projection left/right, two probes (sample value).\n");
  std::fprintf(out, "setup %s\n", setup.c_str());
  std::fprintf(out, "segment-length %lld\n", segmentLength);
  // A half that got no sample keeps probe -1; it is written as such and skipped when read back.
  for (const GoldenSegment& s : segments)
    std::fprintf(out, "s %d %016" PRIx64 " %.12g %.12g %.12g %.12g %lld %.12g %lld %.12g\n", s.mMidiCount,
                 s.mMidiHash, s.mEnergy[0], s.mEnergy[1], s.mProjection[0], s.mProjection[1], s.mProbeSample[0],
                 s.mProbeValue[0], s.mProbeSample[1], s.mProbeValue[1]);
  std::fclose(out);
}

} // namespace

bool RecordingGolden()
{
  // Only the exact value 1 turns recording on. Any other value, or no variable at all, compares
  // instead.
  const char* record = std::getenv("GX_GOLDEN_RECORD");
  return record && std::string(record) == "1";
}

uint64_t GoldenHash(const void* data, size_t size, uint64_t hash)
{
  const auto* bytes = static_cast<const uint8_t*>(data);
  // Each byte is XORed in, then the value is multiplied by the FNV prime. Passing an earlier
  // result as hash continues the chain across calls.
  for (size_t i = 0; i < size; ++i)
    hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

GoldenRun::GoldenRun(std::string fixtureName, long long segmentLength, std::string setup)
  : mName(std::move(fixtureName)), mSegmentLength(segmentLength), mSetup(std::move(setup))
{
  // Dumping does not depend on recording: raw interleaved doubles are written in either mode.
  if (const char* dump = std::getenv("GX_GOLDEN_DUMP"))
    mDump = std::fopen((std::string(dump) + "/" + mName + ".raw").c_str(), "wb");
  if (RecordingGolden())
    return;
  // Only the fixture's probe positions are kept, so Check has the left value at those samples
  // without storing the whole run. Recording needs none, because it writes probes from the live
  // run.
  for (const GoldenSegment& s : ReadFixture(Path(mName)).mSegments)
    for (long long sample : s.mProbeSample)
      if (sample >= 0)
        mKept[sample] = 0.0;
}

GoldenRun::~GoldenRun()
{
  if (mDump)
    std::fclose(mDump);
}

std::string GoldenRun::Path(const std::string& name) const
{
  return std::string(kFixtureFolder) + name + ".txt";
}

GoldenSegment& GoldenRun::Segment(long long sample)
{
  // segmentLength must be positive. Example: with length 4410, sample 9000 gives index 2. The
  // vector grows with empty segments, so a message ahead of the audio still has a place.
  const size_t index = static_cast<size_t>(sample / mSegmentLength);
  if (mSegments.size() <= index)
    mSegments.resize(index + 1);
  return mSegments[index];
}

void GoldenRun::Midi(long long sample, uint8_t status, uint8_t data1, uint8_t data2)
{
  GoldenSegment& s = Segment(sample);
  const int64_t position = sample;
  const uint8_t bytes[3] = {status, data1, data2};
  // A segment's first message starts from the default seed and later ones continue its chain, so
  // the hash depends on the order of calls. The position is hashed as eight bytes, then the three
  // message bytes.
  s.mMidiHash = s.mMidiCount++ == 0 ? GoldenHash(&position, sizeof position) : GoldenHash(&position, sizeof position, s.mMidiHash);
  s.mMidiHash = GoldenHash(bytes, sizeof bytes, s.mMidiHash);
}

void GoldenRun::AddSample(double left, double right)
{
  // Audio carries no sample number: each call continues at the running position, so audio must be
  // added in order.
  const long long sample = mPosition++;
  if (mDump)
  {
    const double pair[2] = {left, right};
    std::fwrite(pair, sizeof pair, 1, mDump);
  }
  GoldenSegment& s = Segment(sample);
  const double values[2] = {left, right};
  for (int c = 0; c < 2; ++c)
  {
    s.mEnergy[c] += values[c] * values[c];
    // Each weight is +-1, so a change of d in one sample moves the projection by exactly |d|.
    s.mProjection[c] += Weight(sample, c) * values[c];
  }
  mAllSilent = mAllSilent && left == 0.0 && right == 0.0;

  const long long inSegment = sample % mSegmentLength;
  // Example: with length 4410, offset 2204 falls in half 0 and offset 2205 in half 1.
  const int half = inSegment * 2 < mSegmentLength ? 0 : 1;
  // Resetting both halves to -1 at the segment start makes each half's first sample its probe,
  // since any magnitude exceeds -1. The strict > keeps the earliest of equally loud samples.
  if (inSegment == 0)
    mLoudest[0] = mLoudest[1] = -1.0;
  if (std::fabs(left) > mLoudest[half])
  {
    mLoudest[half] = std::fabs(left);
    s.mProbeSample[half] = sample;
    s.mProbeValue[half] = left;
  }
  // Positions come from the fixture read in the constructor. A probe the run never reaches keeps
  // its placeholder.
  if (auto kept = mKept.find(sample); kept != mKept.end())
    kept->second = left;
}

void GoldenRun::Audio(const double* left, const double* right, int frames)
{
  for (int i = 0; i < frames; ++i)
    AddSample(left[i], right[i]);
}

void GoldenRun::Audio(const float* left, const float* right, int frames)
{
  for (int i = 0; i < frames; ++i)
    AddSample(left[i], right[i]);
}

void GoldenRun::Check(double tolerance)
{
  // Recording writes the fixture and skips every comparison.
  if (RecordingGolden())
  {
    WriteFixture(Path(mName), mSegmentLength, mSetup, mSegments);
    return;
  }
  const Fixture fixture = ReadFixture(Path(mName));
  // Each ASSERT here returns from Check, so a stale setup or different segmenting stops the check
  // before any per-segment message.
  ASSERT_TRUE(fixture.mFound) << "no fixture " << Path(mName) << " (record it with GX_GOLDEN_RECORD=1)";
  ASSERT_EQ(fixture.mSetup, mSetup) << mName << ": the run plays something else than what was recorded";
  ASSERT_EQ(fixture.mSegmentLength, mSegmentLength) << mName;
  ASSERT_EQ(fixture.mSegments.size(), mSegments.size()) << mName;

  int failed = 0;
  for (size_t i = 0; i < mSegments.size(); ++i)
  {
    const GoldenSegment& want = fixture.mSegments[i];
    const GoldenSegment& got = mSegments[i];
    std::ostringstream why;
    if (got.mMidiCount != want.mMidiCount || got.mMidiHash != want.mMidiHash)
      why << " MIDI: " << got.mMidiCount << " messages, recorded " << want.mMidiCount << " (or their bytes or samples differ);";
    // Sample counts of the segment: the last one may be shorter.
    const long long samples = std::min(mSegmentLength, mPosition - static_cast<long long>(i) * mSegmentLength);
    // Example: with length 4410 and 10000 samples added, segment 2 holds 1180 samples. Segments
    // past the audio, made only by MIDI, get 0.
    const double n = static_cast<double>(std::max(samples, 0LL));
    for (int c = 0; c < 2; ++c)
    {
      // |sum x'^2 - sum x^2| <= sum |d| (2|x| + |d|) <= 2 t sqrt(n sum x^2) + n t^2 (Cauchy-Schwarz).
      const double energyBound = 2.0 * tolerance * std::sqrt(n * want.mEnergy[c]) + n * tolerance * tolerance;
      // The small relative factor and the absolute term absorb rounding in the sums. The negated
      // test makes NaN count as a difference.
      if (!(std::fabs(got.mEnergy[c] - want.mEnergy[c]) <= energyBound * 1.000001 + 1e-300))
        why << " channel " << c << " energy " << got.mEnergy[c] << ", recorded " << want.mEnergy[c] << ";";
      // Each sample can move the projection by at most the tolerance, which gives n times it.
      if (!(std::fabs(got.mProjection[c] - want.mProjection[c]) <= n * tolerance * 1.000001))
        why << " channel " << c << " projection " << got.mProjection[c] << ", recorded " << want.mProjection[c] << ";";
    }
    for (int p = 0; p < 2; ++p)
    {
      if (want.mProbeSample[p] < 0)
        continue;
      const auto kept = mKept.find(want.mProbeSample[p]);
      // A probe the run never reached gives NaN, which fails the comparison below.
      const double value = kept != mKept.end() ? kept->second : NAN;
      if (!(std::fabs(value - want.mProbeValue[p]) <= tolerance))
        why << " sample " << want.mProbeSample[p] << " is " << value << ", recorded " << want.mProbeValue[p] << ";";
    }
    // why gathers every difference of the segment into one failure message.
    if (!why.str().empty() && ++failed <= kMaxReportedSegments)
      ADD_FAILURE() << mName << " segment " << i << ":" << why.str();
  }
  EXPECT_EQ(failed, 0) << mName << ": segments that differ from the recording";
}

void GoldenRun::CheckMidiAgainst(const std::string& otherFixture)
{
  // Only MIDI is compared with the other fixture, not setup or segment length, and every sample
  // must have been exactly zero.
  EXPECT_TRUE(mAllSilent) << mName << ": the outputs should be silent";
  const Fixture fixture = ReadFixture(Path(otherFixture));
  ASSERT_TRUE(fixture.mFound) << "no fixture " << Path(otherFixture);
  ASSERT_EQ(fixture.mSegments.size(), mSegments.size()) << mName;
  int failed = 0;
  for (size_t i = 0; i < mSegments.size(); ++i)
  {
    const GoldenSegment& want = fixture.mSegments[i];
    const GoldenSegment& got = mSegments[i];
    if ((got.mMidiCount != want.mMidiCount || got.mMidiHash != want.mMidiHash) && ++failed <= kMaxReportedSegments)
      ADD_FAILURE() << mName << " segment " << i << ": MIDI " << got.mMidiCount << " messages, recorded "
                    << want.mMidiCount << " in " << otherFixture << " (or their bytes or samples differ)";
  }
  EXPECT_EQ(failed, 0) << mName << ": segments whose MIDI differs from " << otherFixture;
}
