// Incoming MIDI on its way to the plug-in: message lengths, the input channel filter, and
// the hand-over to a real plug-in object (a program change acts at once).

#include <gtest/gtest.h>

#include <vector>

#include "AppSettings.h"
#include "Diagnostics.h"
#include "MidiInputFilter.h"
#include "MidiPorts.h"
#include "support/PlugFixture.h"

TEST(MidiInput, MessagesOfOneToThreeBytesBecomePluginMessages)
{
  const uint8_t bytes[] = {0xFA, 0x40, 0x7F, 0x01};
  IMidiMsg msg;
  ASSERT_TRUE(MakeInputMessage(bytes, 1, &msg));
  EXPECT_EQ(msg.mStatus, 0xFA);
  EXPECT_EQ(msg.mData1, 0);
  EXPECT_EQ(msg.mData2, 0);
  ASSERT_TRUE(MakeInputMessage(bytes, 2, &msg));
  EXPECT_EQ(msg.mData1, 0x40);
  EXPECT_EQ(msg.mData2, 0);
  ASSERT_TRUE(MakeInputMessage(bytes, 3, &msg));
  EXPECT_EQ(msg.mData2, 0x7F);
  EXPECT_EQ(msg.mOffset, 0);
  EXPECT_FALSE(MakeInputMessage(bytes, 0, &msg));
  EXPECT_FALSE(MakeInputMessage(bytes, 4, &msg));
}

TEST(MidiInput, TheInputChannelFilterLooksAtEveryStatusByte)
{
  struct Case
  {
    uint8_t mStatus;
    uint16_t mChannel;
    bool mPasses;
  };
  const Case cases[] = {
    {0x99, 10, true}, {0x90, 10, false}, {0x99, 0, true}, {0x90, 0, true},
    {0x80, 1, true},  {0x8F, 16, true},  {0x8F, 1, false},
    // A one-byte real-time start carries 0xA in its low bits: it counts as channel 11.
    {0xFA, 0, true},  {0xFA, 11, true},  {0xFA, 10, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PassesInputChannel(c.mStatus, c.mChannel), c.mPasses)
      << std::hex << int(c.mStatus) << std::dec << " on channel " << c.mChannel;
}

TEST(MidiInput, MessagesThatPassReachThePluginAtOnceAndOthersAreDroppedOrCounted)
{
  Diagnostics diagnostics;
  MidiPorts ports(diagnostics);
  PlugPtr plug = MakeTestPlug();
  ChannelSetting inputChannel;
  inputChannel.Set(10);
  ports.SetReceiver(plug.get(), &inputChannel);

  // Program changes act on the plug-in at once, on the MIDI thread.
  ports.OnInput({0xC0, 5});
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 0);
  ports.OnInput({0xC9, 5});
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 5);
  // The channel is read at every message.
  inputChannel.Set(0);
  ports.OnInput({0xC3, 7});
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 7);

  ports.OnInput({});
  ports.OnInput({0xF0, 1, 2, 3, 0xF7});
  EXPECT_EQ(diagnostics.Get(Diagnostics::kUnexpectedMidiLength), 1u);
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 7);

  // Once the receiver is gone nothing reaches it.
  ports.SetReceiver(nullptr, &inputChannel);
  ports.OnInput({0xC3, 9});
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 7);
}
