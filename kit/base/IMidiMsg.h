#pragma once
// One short MIDI message with its sample offset in the current audio block.

#include <cstdint>

struct IMidiMsg
{
  enum EStatusMsg
  {
    kNone = 0,
    kNoteOff = 8,
    kNoteOn = 9,
    kPolyAftertouch = 10,
    kControlChange = 11,
    kProgramChange = 12,
    kChannelAftertouch = 13,
    kPitchWheel = 14,
  };

  int mOffset = 0;
  uint8_t mStatus = 0;
  uint8_t mData1 = 0;
  uint8_t mData2 = 0;

  IMidiMsg() = default;
  IMidiMsg(int offset, uint8_t status, uint8_t data1, uint8_t data2)
    : mOffset(offset), mStatus(status), mData1(data1), mData2(data2) {}

  // The upper four bits of a channel-message status byte (0x80..0xEF), else kNone.
  EStatusMsg StatusMsg() const
  {
    const unsigned upper = mStatus >> 4;
    return upper >= kNoteOff && upper <= kPitchWheel ? static_cast<EStatusMsg>(upper) : kNone;
  }
  int Channel() const { return mStatus & 0x0F; }
  int NoteNumber() const { return mData1; }
  int Velocity() const { return mData2; }
  int ControlChangeIdx() const { return mData1; }
  double ControlChange() const { return mData2 / 127.0; }
  int Program() const { return mData1; }

  static constexpr uint8_t ChannelStatus(EStatusMsg kind, int channel)
  {
    return static_cast<uint8_t>((kind << 4) | (channel & 0x0F));
  }
};
