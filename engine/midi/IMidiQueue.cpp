/*
 * Keeps messages in one heap buffer between a front and a back index: Add inserts by offset,
 * Remove advances the front, and Compact slides the live range back to index zero when Add finds
 * no room at the end, before Flush shifts offsets for the next block and before Resize changes the
 * capacity.
 */
#include "IMidiQueue.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<IMidiMsg>, "the queue moves messages with memmove");

namespace {
constexpr int kGranuleBytes = 4096;
}

int IMidiQueue::Granulize(int size)
{
  if (size <= 0)
    return 0;
  constexpr long long kMessageBytes = sizeof(IMidiMsg);
  const long long bytes = static_cast<long long>(size) * kMessageBytes;
  long long granules = (bytes + kGranuleBytes - 1) / kGranuleBytes;
  // A count that does not fit an int keeps the largest whole number of granules that does.
  const long long maxGranules = INT_MAX * kMessageBytes / kGranuleBytes;
  if (granules > maxGranules)
    granules = maxGranules;
  return static_cast<int>(granules * kGranuleBytes / kMessageBytes);
}

IMidiQueue::IMidiQueue(int size)
{
  Reallocate(Granulize(size));
}

IMidiQueue::~IMidiQueue()
{
  std::free(mBuffer);
}

bool IMidiQueue::Reallocate(int capacity)
{
  // A capacity of 0 would free the buffer through realloc: keep the old one instead.
  if (capacity <= 0)
    return false;
  void* grown = std::realloc(mBuffer, static_cast<size_t>(capacity) * sizeof(IMidiMsg));
  if (!grown)
    return false;
  mBuffer = static_cast<IMidiMsg*>(grown);
  mCapacity = capacity;
  return true;
}

void IMidiQueue::Compact()
{
  const int count = mBack - mFront;
  if (count > 0)
    std::memmove(mBuffer, mBuffer + mFront, static_cast<size_t>(count) * sizeof(IMidiMsg));
  mBack = count > 0 ? count : 0;
  mFront = 0;
}

void IMidiQueue::Add(const IMidiMsg* msg)
{
  if (mBack >= mCapacity)
  {
    // Full with nothing removed: no space can be regained without allocating, so the message is
    // dropped.
    if (mFront == 0)
    {
      mDropped.fetch_add(1, std::memory_order_relaxed);
      return;
    }
    Compact();
  }

  if (mBack > mFront && msg->mOffset < mBuffer[mBack - 1].mOffset)
  {
    int i = mBack - 2;
    // Stops after the last message with an equal offset: with offsets 0, 5, 5, 9, a new 5 lands
    // after both fives and before the 9.
    while (i >= mFront && msg->mOffset < mBuffer[i].mOffset)
      --i;
    const int insertAt = i + 1;
    std::memmove(mBuffer + insertAt + 1, mBuffer + insertAt, static_cast<size_t>(mBack - insertAt) * sizeof(IMidiMsg));
    mBuffer[insertAt] = *msg;
  }
  else
  {
    mBuffer[mBack] = *msg;
  }
  ++mBack;
}

void IMidiQueue::Flush(int nFrames)
{
  if (mFront > 0)
    Compact();
  for (int i = 0; i < mBack; ++i)
    mBuffer[i].mOffset -= nFrames;
}

int IMidiQueue::Resize(int size)
{
  if (mFront > 0)
    Compact();
  int capacity = Granulize(size);
  // A smaller size never cuts off queued messages.
  if (capacity < mBack)
    capacity = Granulize(mBack);
  if (capacity != mCapacity)
    Reallocate(capacity);
  return mCapacity;
}
