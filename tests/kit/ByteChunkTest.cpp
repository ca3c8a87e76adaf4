/*
 * Checks that ByteChunk stores values low byte first at any byte offset and reads them back
 * through chained positions, and that reads past the end fail with -1.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kit/base/ByteChunk.h"
#include "kit/base/WDL_String.h"

TEST(ByteChunk, ValuesRoundTripLittleEndianAndUnaligned)
{
  ByteChunk chunk;
  const uint8_t flag = 1;
  const int32_t version = 1200;
  const double value = -0.125;
  chunk.Put(&flag);
  chunk.Put(&version);
  // Put returns the new size: 1 + 4 + 8 bytes.
  EXPECT_EQ(chunk.Put(&value), 13);
  chunk.PutStr("name");

  // 1200 is 0x4B0, stored low byte first at offset 1, right after the flag.
  const uint8_t expectedVersionBytes[] = {0xB0, 0x04, 0x00, 0x00};
  EXPECT_EQ(0, std::memcmp(chunk.GetData() + 1, expectedVersionBytes, 4));

  uint8_t flagRead = 0;
  int32_t versionRead = 0;
  double valueRead = 0.0;
  WDL_String nameRead;
  int pos = chunk.Get(&flagRead, 0);
  pos = chunk.Get(&versionRead, pos);
  pos = chunk.Get(&valueRead, pos);
  pos = chunk.GetStr(&nameRead, pos);
  // Each Get returns the position after what it read, so the chain ends at the size.
  EXPECT_EQ(pos, chunk.Size());
  EXPECT_EQ(flagRead, 1);
  EXPECT_EQ(versionRead, 1200);
  EXPECT_EQ(valueRead, -0.125);
  EXPECT_STREQ(nameRead.Get(), "name");
}

TEST(ByteChunk, ReadsPastTheEndFailAndLeaveTheTargetUntouched)
{
  ByteChunk chunk;
  const int16_t half = 7;
  chunk.Put(&half);
  int32_t value = 42;
  // Four bytes are asked of a two-byte chunk.
  EXPECT_EQ(chunk.Get(&value, 0), -1);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(chunk.Get(&value, -1), -1);

  // A text whose length runs past the end is rejected.
  ByteChunk text;
  const int32_t length = 100;
  text.Put(&length);
  text.PutBytes("abc", 3);
  WDL_String out("keep");
  EXPECT_EQ(text.GetStr(&out, 0), -1);
}
