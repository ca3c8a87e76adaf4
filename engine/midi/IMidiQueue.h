#pragma once
// Incoming MIDI messages waiting for the audio processing, kept sorted by sample offset
// (equal offsets keep their arrival order). One contiguous buffer from the C heap whose
// sizes are whole 4096-byte granules.
//
// No lock of its own: every operation on one queue runs under the plug-in lock. Draining
// (Empty, Peek, Remove, Flush) never allocates; Add may grow the buffer on the sending side.

#include "kit/base/IMidiMsg.h"

class IMidiQueue
{
public:
  explicit IMidiQueue(int size);
  ~IMidiQueue();
  IMidiQueue(const IMidiQueue&) = delete;
  IMidiQueue& operator=(const IMidiQueue&) = delete;

  // Inserts a copy in offset order; drops it silently when there is no room.
  void Add(const IMidiMsg* msg);
  bool Empty() const { return mFront == mBack; }
  IMidiMsg* Peek() const { return mBuffer + mFront; }
  void Remove() { ++mFront; }
  // Compacts, then moves every queued message nFrames closer.
  void Flush(int nFrames);
  // Sets the growth step and capacity from size, never below the queued messages.
  int Resize(int size);

  int Capacity() const { return mCapacity; }
  int GrowthStep() const { return mGrowthStep; }
  int Count() const { return mBack - mFront; }

  static int Granulize(int size);

private:
  bool Expand();
  void Compact();
  bool Reallocate(int capacity);

  IMidiMsg* mBuffer = nullptr;
  int mCapacity = 0;
  int mGrowthStep = 0;
  int mFront = 0;
  int mBack = 0;
};
