#pragma once
// The output of a long run of the plug-in, reduced to a digest that a fixture file keeps, so
// that every later version of the engine is checked against the output recorded once.
//
// A run is cut into segments of a fixed number of samples. Per segment:
// - the MIDI messages (absolute sample, status, data 1, data 2): a count and a hash, which
//   must match exactly;
// - per output channel the sum of squares and a projection onto a fixed pattern of +-1
//   weights (a changed or shifted sample moves it by the change itself);
// - two samples of the left channel, the loudest of each half segment.
// Audio may differ from the recording by a tolerance per sample; the sums are compared
// with the bounds that tolerance gives them.
//
// Recording: run the test program with GX_GOLDEN_RECORD=1; it writes the fixture files into
// tests/golden/fixtures/ of the source tree instead of comparing. Only ever on an engine
// whose output is trusted (the output the fixtures hold was recorded before the engine's
// processing was reworked for speed).
//
// Comparing two builds sample by sample: GX_GOLDEN_DUMP=<folder> writes each run's audio
// there as <fixture name>.raw (left and right interleaved, native doubles).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct GoldenSegment
{
  int mMidiCount = 0;
  uint64_t mMidiHash = 0;
  double mEnergy[2] = {0.0, 0.0};
  double mProjection[2] = {0.0, 0.0};
  long long mProbeSample[2] = {-1, -1}; // absolute samples of the left-channel probes
  double mProbeValue[2] = {0.0, 0.0};
};

class GoldenRun
{
public:
  // setup: one line saying what the run plays; a fixture of another setup is out of date.
  GoldenRun(std::string fixtureName, long long segmentLength, std::string setup);
  ~GoldenRun();
  GoldenRun(const GoldenRun&) = delete;
  GoldenRun& operator=(const GoldenRun&) = delete;

  // A message at an absolute sample (before or within the audio already added).
  void Midi(long long sample, uint8_t status, uint8_t data1, uint8_t data2);
  // The next frames of both output channels.
  void Audio(const double* left, const double* right, int frames);
  void Audio(const float* left, const float* right, int frames);

  long long SamplesAdded() const { return mPosition; }
  // True while every sample added was exactly 0.
  bool AllSilent() const { return mAllSilent; }

  // Compares with the fixture, or writes it when recording. tolerance: the largest
  // difference allowed per audio sample. Failures are reported through gtest.
  void Check(double tolerance);
  // The same MIDI as another fixture's, and silence (a run that differs only in its audio).
  void CheckMidiAgainst(const std::string& otherFixture);

private:
  GoldenSegment& Segment(long long sample);
  void AddSample(double left, double right);
  std::string Path(const std::string& name) const;

  std::string mName;
  long long mSegmentLength;
  std::string mSetup;
  std::vector<GoldenSegment> mSegments;
  long long mPosition = 0;
  bool mAllSilent = true;
  double mLoudest[2] = {-1.0, -1.0}; // so far in the two halves of the current segment
  std::map<long long, double> mKept; // audio at the recorded probes, left channel
  FILE* mDump = nullptr;
};

// FNV-1a over bytes, for setups that are best told apart by their bytes (a program's state).
uint64_t GoldenHash(const void* data, size_t size, uint64_t hash = 14695981039346656037ull);
// True when the fixtures are being recorded (GX_GOLDEN_RECORD=1).
bool RecordingGolden();
