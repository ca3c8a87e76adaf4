#pragma once
// A plug-in object of the stand-alone build (factory bank loaded, as a user meets it),
// played block by block, its MIDI and audio going into a GoldenRun. And the block sizes a
// host may hand over, varying from block to block.

#include <cstdint>
#include <vector>

#include "GoldenRun.h"
#include "support/PlugFixture.h"

class EnginePlayer
{
public:
  EnginePlayer(double sampleRate, int maxBlockSize);

  Gantrix& Plug() { return *mPlug; }
  // A parameter's plain value, as a host or a control sets it.
  void Set(int paramIdx, double value);
  // An incoming message for the next block, at an offset inside it.
  void Receive(uint8_t status, uint8_t data1, uint8_t data2, int offset);
  // One block; its MIDI (and what was sent since the last block) and audio go into run.
  void Block(int frames, GoldenRun& run);
  long long Now() const { return mNow; }

private:
  PlugPtr mPlug;
  MidiRecorder mRecorder;
  long long mNow = 0;
  std::vector<double> mLeft, mRight;
};

// Block sizes from 1 to 4096 in an order fixed by the start value.
class VaryingBlocks
{
public:
  static constexpr int kLargest = 4096;
  explicit VaryingBlocks(uint32_t start) : mState(start * 2654435761u + 1u) {}
  int Next();

private:
  uint32_t mState;
};
