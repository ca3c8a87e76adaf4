#include "BlockMidiOutput.h"

#include <algorithm>

void BlockMidiOutput::BeginBlock(int frames)
{
  // Messages sent between blocks open this block at offset 0, in the order they were sent.
  const int carried = std::min(mPendingCount, kMaxBlockMessages);
  std::copy_n(mPending, carried, mBlock);
  mPendingCount = 0;
  mBlockCount = carried;
  mBlockFrames = frames;
  mInBlock = true;
}

bool BlockMidiOutput::Add(const IMidiMsg& msg)
{
  if (mInBlock)
  {
    if (mBlockCount >= kMaxBlockMessages)
    {
      ++mDropped;
      return false;
    }
    IMidiMsg& stored = mBlock[mBlockCount++];
    stored = msg;
    stored.mOffset = std::clamp(msg.mOffset, 0, std::max(mBlockFrames - 1, 0));
    return true;
  }
  if (mPendingCount >= kMaxPendingMessages)
  {
    ++mDropped;
    return false;
  }
  IMidiMsg& stored = mPending[mPendingCount++];
  stored = msg;
  stored.mOffset = 0;
  return true;
}

std::span<const IMidiMsg> BlockMidiOutput::SortedBlock()
{
  // Stable insertion sort by offset (no allocation; the list is nearly sorted already).
  for (int i = 1; i < mBlockCount; ++i)
  {
    const IMidiMsg msg = mBlock[i];
    int j = i;
    while (j > 0 && mBlock[j - 1].mOffset > msg.mOffset)
    {
      mBlock[j] = mBlock[j - 1];
      --j;
    }
    mBlock[j] = msg;
  }
  return {mBlock, static_cast<size_t>(mBlockCount)};
}
