#pragma once
// The plug-in's MIDI output for a host that takes a block's messages with the block (VST2,
// LV2, CLAP): messages sent during a block keep their offsets, kept inside the block; those
// sent between blocks (a stop from the editor) wait, in the order sent, for offset 0 of the
// next block. When either store is full a message is dropped and counted. The storage is
// made with the object: nothing here allocates.
//
// Threads: BeginBlock, EndBlock, Add and Dropped with the plug-in lock held (Add from any
// thread that sends; the audio thread during a block). SortedBlock and the block's messages
// on the audio thread after EndBlock, without the lock: until the next BeginBlock only that
// thread touches the block's store (messages sent meanwhile wait in the other).

#include <span>

#include "kit/base/IMidiMsg.h"

class BlockMidiOutput
{
public:
  static constexpr int kMaxBlockMessages = 1024;
  static constexpr int kMaxPendingMessages = 1024;

  // A block of frames begins: the messages sent since the last one open it at offset 0.
  void BeginBlock(int frames);
  // The block's processing is done: from here messages wait for the next block.
  void EndBlock() { mInBlock = false; }
  bool InBlock() const { return mInBlock; }

  // Takes one message: into the block at its offset (kept inside the block), or, outside a
  // block, into the store for the next one. False when it was dropped.
  bool Add(const IMidiMsg& msg);

  // The block's messages in offset order; messages at one offset stay in the order sent.
  std::span<const IMidiMsg> SortedBlock();

  // Messages dropped since the object was made.
  int Dropped() const { return mDropped; }

private:
  IMidiMsg mBlock[kMaxBlockMessages];
  int mBlockCount = 0;
  IMidiMsg mPending[kMaxPendingMessages];
  int mPendingCount = 0;
  int mBlockFrames = 0;
  bool mInBlock = false;
  int mDropped = 0;
};
