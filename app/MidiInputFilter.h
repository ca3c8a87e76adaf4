#pragma once
// How an incoming MIDI message becomes the plug-in's IMidiMsg, and the input channel
// filter. Pure functions: any thread.

#include <cstddef>
#include <cstdint>

#include "kit/base/IMidiMsg.h"

// A message of 1 to 3 bytes as an IMidiMsg at offset 0 (missing data bytes 0); false for
// any other length.
inline bool MakeInputMessage(const uint8_t* bytes, size_t length, IMidiMsg* msg)
{
  if (length < 1 || length > 3)
    return false;
  *msg = IMidiMsg(0, bytes[0], length > 1 ? bytes[1] : 0, length > 2 ? bytes[2] : 0);
  return true;
}

// Channel 0 passes everything; 1..16 only messages whose status byte's low four bits name
// that channel. The test is made on every status byte, whatever the message's kind.
inline bool PassesInputChannel(uint8_t status, uint16_t channel)
{
  return channel == 0 || (status & 0x0F) + 1 == channel;
}
