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

  // The length in bytes of the short message that begins with this status byte: 3 for note
  // off and on, poly pressure, control change, pitch bend and song position; 2 for program
  // change, channel pressure, time code quarter frame and song select; 1 for the other system
  // messages (tune request, real-time); 0 for what begins no short message (a data byte,
  // system exclusive and its end).
  static constexpr int ShortMessageLength(uint8_t status)
  {
    if (status < 0x80)
      return 0;
    if (status < 0xF0)
    {
      const unsigned upper = status >> 4;
      return upper == kProgramChange || upper == kChannelAftertouch ? 2 : 3;
    }
    switch (status)
    {
      case 0xF0: // system exclusive
      case 0xF7: // its end
        return 0;
      case 0xF1: // time code quarter frame
      case 0xF3: // song select
        return 2;
      case 0xF2: // song position
        return 3;
      default:
        return 1;
    }
  }
  int Length() const { return ShortMessageLength(mStatus); }

  static constexpr uint8_t ChannelStatus(EStatusMsg kind, int channel)
  {
    return static_cast<uint8_t>((kind << 4) | (channel & 0x0F));
  }
};
