// The road of the plug-in's MIDI output to the host: once per block, in offset order,
// offsets inside the block, messages sent between blocks at offset 0 of the next one, and
// a full store dropping and counting instead of allocating. A small plug-in class in the
// same VST2 form sends scripted messages, so every ordering case can be set up exactly.

#include <vector>

#include "VstTestSupport.h"
#include "kit/vst2/IPlugVST.h"

namespace {

IPlugDescription ScriptedDescription()
{
  IPlugDescription description;
  description.mNumParams = 1;
  description.mChannelIOs = "0-2";
  description.mNumPresets = 1;
  description.mEffectName = "Scripted";
  description.mDoesMidi = true;
  return description;
}

// Sends the messages of mScript from its audio processing, in the order listed.
class ScriptedPlug : public IPlugBase
{
public:
  explicit ScriptedPlug(const IPlugInstanceInfo& info) : IPlugBase(ScriptedDescription(), info) {}

  // Messages its VST2 form dropped.
  int GetDroppedMidiOutCount() { return static_cast<IPlugVST*>(GetHost())->GetDroppedMidiOutCount(); }

  void ProcessDoubleReplacing(double** inputs, double** outputs, int frames) override
  {
    IPlugBase::ProcessDoubleReplacing(inputs, outputs, frames);
    for (IMidiMsg msg : mScript)
      SendMidiMsg(&msg);
    mScript.clear();
  }

  std::vector<IMidiMsg> mScript;
};

struct ScriptedHost
{
  ScriptedHost()
    : mForm(IPlugVST::Create(&VstHostEffect::HostCallback,
                             [](const IPlugInstanceInfo& info) -> IPlugBase* { return new ScriptedPlug(info); }))
    , mPlug(static_cast<ScriptedPlug*>(mForm->Plug()))
    , mHost(mForm->GetAEffect())
  {
    mHost.Start(44100.0, 64);
  }
  IPlugVST* mForm;     // deleted by the host's close, with the plug-in
  ScriptedPlug* mPlug;
  VstHostEffect mHost;
};

IMidiMsg Note(int offset, uint8_t note)
{
  return IMidiMsg(offset, 0x90, note, 100);
}

} // namespace

TEST(VstMidiOutput, OneCallPerBlockInOffsetOrderInsideTheBlock)
{
  ScriptedHost host;
  host.mHost.ProcessBlock(64);
  EXPECT_EQ(host.mHost.EventCallsInLastBlock(), 0) << "no call for a block without messages";

  // Sent out of order, with ties (kept in send order) and offsets outside the block.
  host.mPlug->mScript = {Note(40, 1), Note(0, 2), Note(40, 3), Note(-7, 4), Note(500, 5), Note(63, 6), Note(0, 7)};
  host.mHost.ProcessBlock(64);
  EXPECT_EQ(host.mHost.EventCallsInLastBlock(), 1);
  const auto& received = host.mHost.Received();
  ASSERT_EQ(received.size(), 7u);
  const int expectedNotes[] = {2, 4, 7, 1, 3, 5, 6};
  const int expectedOffsets[] = {0, 0, 0, 40, 40, 63, 63};
  for (size_t i = 0; i < received.size(); ++i)
  {
    EXPECT_EQ(received[i].mData1, expectedNotes[i]) << i;
    EXPECT_EQ(received[i].mOffset, expectedOffsets[i]) << i;
    EXPECT_EQ(received[i].mBlock, 1);
  }
}

TEST(VstMidiOutput, MessagesBetweenBlocksOpenTheNextBlock)
{
  ScriptedHost host;
  IMidiMsg between(33, 0xB0, 123, 0);
  host.mPlug->SendMidiMsg(&between); // e.g. all notes off from the editor
  host.mPlug->mScript = {Note(10, 60)};
  host.mHost.ProcessBlock(64);
  const auto& received = host.mHost.Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].mStatus, 0xB0);
  EXPECT_EQ(received[0].mOffset, 0);
  EXPECT_EQ(received[1].mData1, 60);
  EXPECT_EQ(received[1].mOffset, 10);

  host.mHost.ProcessBlock(64);
  EXPECT_EQ(host.mHost.Received().size(), 2u) << "delivered once only";
}

TEST(VstMidiOutput, FullStoresDropAndCount)
{
  ScriptedHost host;
  for (int i = 0; i < IPlugVST::kMaxPendingMidiOut + 5; ++i)
  {
    IMidiMsg msg(0, 0x80, static_cast<uint8_t>(i & 0x7F), 0);
    host.mPlug->SendMidiMsg(&msg);
  }
  EXPECT_EQ(host.mPlug->GetDroppedMidiOutCount(), 5);
  host.mPlug->mScript.assign(10, Note(1, 9));
  host.mHost.ProcessBlock(64);
  EXPECT_EQ(host.mHost.Received().size(), static_cast<size_t>(IPlugVST::kMaxBlockMidiOut));
  EXPECT_EQ(host.mPlug->GetDroppedMidiOutCount(), 15);

  host.mHost.ClearReceived();
  host.mPlug->mScript = {Note(2, 64)};
  host.mHost.ProcessBlock(64);
  ASSERT_EQ(host.mHost.Received().size(), 1u);
  EXPECT_EQ(host.mHost.Received()[0].mData1, 64);
}
