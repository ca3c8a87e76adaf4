#pragma once
// Incoming MIDI messages waiting for the audio processing, kept sorted by sample offset
// (equal offsets keep their arrival order). One contiguous buffer from the C heap whose
// size is a whole number of 4096-byte granules, made at construction and at a reset and
// never on the audio thread: a message that finds the queue full is dropped and counted.
//
// No lock of its own: every operation on one queue runs under the plug-in lock. Nothing
// but Resize allocates; Dropped may be read on any thread.

#include <atomic>

#include "kit/base/IMidiMsg.h"

class IMidiQueue
{
public:
  explicit IMidiQueue(int size);
  ~IMidiQueue();
  IMidiQueue(const IMidiQueue&) = delete;
  IMidiQueue& operator=(const IMidiQueue&) = delete;

  // Inserts a copy in offset order; drops and counts it when the queue is full.
  void Add(const IMidiMsg* msg);
  bool Empty() const { return mFront == mBack; }
  IMidiMsg* Peek() const { return mBuffer + mFront; }
  void Remove() { ++mFront; }
  // Compacts, then moves every queued message nFrames closer.
  void Flush(int nFrames);
  // Sets the capacity from size (rounded up to whole granules), never below the queued
  // messages; returns it. A reset's work: it may allocate.
  int Resize(int size);

  int Capacity() const { return mCapacity; }
  int Count() const { return mBack - mFront; }
  // Messages dropped because the queue was full, since construction.
  long Dropped() const { return mDropped.load(std::memory_order_relaxed); }

  static int Granulize(int size);

private:
  void Compact();
  bool Reallocate(int capacity);

  IMidiMsg* mBuffer = nullptr;
  int mCapacity = 0;
  int mFront = 0;
  int mBack = 0;
  std::atomic<long> mDropped{0};
};
