// The queue of incoming MIDI messages, sorted by sample offset.

#include <gtest/gtest.h>

#include <climits>

#include "engine/midi/IMidiQueue.h"

namespace {

IMidiMsg Message(int offset, int tag)
{
  return IMidiMsg(offset, 0x90, static_cast<uint8_t>(tag), 100);
}

void Add(IMidiQueue& queue, int offset, int tag)
{
  const IMidiMsg msg = Message(offset, tag);
  queue.Add(&msg);
}

// Drains the queue, returning (offset, tag) pairs in order.
std::vector<std::pair<int, int>> Drain(IMidiQueue& queue)
{
  std::vector<std::pair<int, int>> drained;
  while (!queue.Empty())
  {
    drained.emplace_back(queue.Peek()->mOffset, queue.Peek()->mData1);
    queue.Remove();
  }
  return drained;
}

} // namespace

TEST(MidiQueue, SizesAreWholeGranulesOf512Messages)
{
  const std::pair<int, int> cases[] = {{1024, 1024}, {1000, 1024}, {256, 512}, {512, 512}, {513, 1024}, {1, 512}, {0, 0}, {-4, 0},
                                         {INT_MAX, INT_MAX / 512 * 512}};
  for (const auto& [size, rounded] : cases)
    EXPECT_EQ(IMidiQueue::Granulize(size), rounded) << size;

  IMidiQueue queue(1024);
  EXPECT_EQ(queue.Capacity(), 1024);

  // Never below the queued messages.
  for (int i = 0; i < 700; ++i)
    Add(queue, i, 0);
  EXPECT_EQ(queue.Resize(100), 1024);
  EXPECT_EQ(queue.Count(), 700);
  Drain(queue);
  EXPECT_EQ(queue.Resize(256), 512);
}

TEST(MidiQueue, KeepsOffsetOrderAndArrivalOrderForEqualOffsets)
{
  IMidiQueue queue(16);
  Add(queue, 5, 1);
  Add(queue, 3, 2);
  Add(queue, 5, 3);
  Add(queue, 0, 4);
  EXPECT_EQ(Drain(queue), (std::vector<std::pair<int, int>>{{0, 4}, {3, 2}, {5, 1}, {5, 3}}));

  // With spent slots in front, an earliest message goes to the front, not to index 0.
  Add(queue, 10, 1);
  Add(queue, 20, 2);
  queue.Remove();
  Add(queue, 5, 3);
  EXPECT_EQ(Drain(queue), (std::vector<std::pair<int, int>>{{5, 3}, {20, 2}}));
}

TEST(MidiQueue, AFullQueueCompactsThenDropsAndCountsButNeverGrows)
{
  IMidiQueue queue(1024);
  for (int i = 0; i < 1024; ++i)
    Add(queue, i, i % 128);
  queue.Remove();
  Add(queue, 2000, 1); // room from the spent slot
  EXPECT_EQ(queue.Dropped(), 0);
  Add(queue, 2001, 2); // full with nothing spent: dropped, the queued ones untouched
  Add(queue, 0, 3);
  EXPECT_EQ(queue.Capacity(), 1024);
  EXPECT_EQ(queue.Count(), 1024);
  EXPECT_EQ(queue.Dropped(), 2);
  EXPECT_EQ(queue.Peek()->mOffset, 1);
}

TEST(MidiQueue, FlushMovesTheRemainingMessagesIntoTheNextBlock)
{
  IMidiQueue queue(1024);
  Add(queue, 100, 1);
  Add(queue, 700, 2);
  queue.Remove();
  queue.Flush(512);
  EXPECT_EQ(Drain(queue), (std::vector<std::pair<int, int>>{{188, 2}}));
  EXPECT_TRUE(queue.Empty());
  queue.Flush(512);
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.Count(), 0);
}

TEST(MidiQueue, AResizeToZeroKeepsAValidBufferAndDropsOnlyWhatDoesNotFit)
{
  IMidiQueue queue(1024);
  EXPECT_EQ(queue.Resize(0), 1024);
  for (int i = 0; i < 1030; ++i)
    Add(queue, i, i % 128);
  EXPECT_EQ(queue.Count(), 1024);
  EXPECT_EQ(queue.Capacity(), 1024);
  EXPECT_EQ(queue.Dropped(), 6);
  EXPECT_EQ(queue.Peek()->mOffset, 0);

  // A later reset makes room for more, keeping what is queued.
  EXPECT_EQ(queue.Resize(2000), 2048);
  Add(queue, 5000, 1);
  EXPECT_EQ(queue.Count(), 1025);
  EXPECT_EQ(queue.Peek()->mOffset, 0);
}
