// The length of a short MIDI message by its status byte: what the stand-alone program's
// output sends of each message.

#include <gtest/gtest.h>

#include "kit/base/IMidiMsg.h"

TEST(MidiMessageLength, EachStatusHasItsOwnLength)
{
  struct Case
  {
    uint8_t mStatus;
    int mLength;
  };
  const Case cases[] = {
    {0x00, 0}, {0x7F, 0},                         // data bytes
    {0x80, 3}, {0x9F, 3}, {0xA0, 3}, {0xBF, 3},   // note off, note on, poly pressure, control change
    {0xC0, 2}, {0xCF, 2}, {0xD0, 2}, {0xDF, 2},   // program change, channel pressure
    {0xE0, 3}, {0xEF, 3},                         // pitch bend
    {0xF0, 0}, {0xF7, 0},                         // system exclusive and its end
    {0xF1, 2}, {0xF2, 3}, {0xF3, 2}, {0xF6, 1},   // quarter frame, song position, song select, tune request
    {0xF8, 1}, {0xFA, 1}, {0xFE, 1}, {0xFF, 1},   // real-time
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(IMidiMsg::ShortMessageLength(c.mStatus), c.mLength) << std::hex << int(c.mStatus);
    EXPECT_EQ(IMidiMsg(0, c.mStatus, 1, 2).Length(), c.mLength);
  }
}
