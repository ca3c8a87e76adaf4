// The editor of the plug-in library's build: the same layout with the host-synchronisation
// controls, on a plug-in-build object made by the library's own factory and driven through
// its effect record, with a host callback that reports the host's transport.

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "editor/BitmapList.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit/graphics/controls/IBitmapControl.h"
#include "kit/graphics/controls/IControl.h"
#include "kit/graphics/drawing/IImage.h"
#include "kit/vst2/VstAbi.h"
#include "support/EditorPicture.h"
#include "vst2/VstGantrix.h"

namespace {

constexpr int kPluginControls = 2196;
// The picture of the plug-in build's editor at 100% (factory bank, first program, first bank
// shown), as it was before the editor had a scale; it depends on the system's fonts.
constexpr uint64_t kPictureAt100 = 0x0bad73919d85e001ull;
constexpr int kHostSyncShift = 3;

// The host's transport as its callback reports it.
VstTimeInfo gHostTime = {};

VstIntPtr HostCallback(AEffect* /*effect*/, VstInt32 opcode, VstInt32 /*index*/, VstIntPtr /*value*/, void* /*ptr*/,
                       float /*opt*/)
{
  return opcode == kHostGetTime ? reinterpret_cast<VstIntPtr>(&gHostTime) : 0;
}

class PluginLayoutTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    gHostTime = {};
    gHostTime.tempo = 120.0;
    gHostTime.sampleRate = 44100.0;
    gHostTime.flags = kVstTempoValid | kVstPpqPosValid;
    mForm.reset(MakeVstGantrix(HostCallback, "PluginLayoutTest"));
    ASSERT_NE(mForm, nullptr);
    mPlug = static_cast<Gantrix*>(mForm->Plug());
    mGraphics = mPlug->GetGUI();
    ASSERT_NE(mGraphics, nullptr);
    mHeadless = IGraphicsHeadless::Install(mGraphics);
    ASSERT_NE(mGraphics->OpenWindow(nullptr), nullptr);
  }

  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, float opt = 0.0f)
  {
    AEffect* effect = mForm->GetAEffect();
    return effect->dispatcher(effect, opcode, index, value, nullptr, opt);
  }
  // One host block of silence in, as the host's audio thread sends it.
  void ProcessOnAudioThread(int frames)
  {
    std::thread([this, frames] {
      std::vector<double> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
      double* outputs[] = {left.data(), right.data()};
      AEffect* effect = mForm->GetAEffect();
      effect->processDoubleReplacing(effect, nullptr, outputs, frames);
    }).join();
  }

  std::unique_ptr<IPlugVST> mForm;
  Gantrix* mPlug = nullptr; // owned by mForm
  IGraphics* mGraphics = nullptr;
  IGraphicsHeadless* mHeadless = nullptr;
};

TEST_F(PluginLayoutTest, HostSyncControlsComeAfterTheBankRowAndShiftTheRestByThree)
{
  ASSERT_EQ(mGraphics->NControls(), kPluginControls);
  const auto* picture = dynamic_cast<IBitmapControl*>(mGraphics->GetControl(88));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetBitmap().mData->Id(), kBitmapSync2Host);
  EXPECT_EQ(picture->GetRECT(), IRECT(113, 582, 193, 630));
  EXPECT_EQ(mGraphics->GetControl(89)->GetParamIdx(), kSync);
  EXPECT_EQ(mGraphics->GetControl(89)->GetRECT().L, 115);
  EXPECT_EQ(mGraphics->GetControl(90)->GetParamIdx(), kDivision);
  EXPECT_EQ(mGraphics->GetControl(90)->GetRECT(), IRECT(156, 608, 188, 624));

  // Everything before them is where the stand-alone build has it; everything after them
  // three places later, with the same table entries.
  EXPECT_EQ(mGraphics->GetControl(87), mPlug->GetTableControl(kCtrlBankLedBlue + 15));
  EXPECT_EQ(mGraphics->GetControl(88 + kHostSyncShift), mPlug->GetTableControl(kCtrlControlA));
  EXPECT_EQ(mGraphics->GetControl(105 + kHostSyncShift), mPlug->GetTableControl(kCtrlPivotKey));
  EXPECT_EQ(mGraphics->GetControl(115)->GetParamIdx(), kTagRowMenuMute);
  EXPECT_EQ(mGraphics->GetControl(116), mPlug->GetTableControl(kCtrlStepSwitch));
  EXPECT_EQ(mGraphics->GetControl(2195), mPlug->GetTableControl(kCtrlStepLedBlue + 15));
  for (int entry = 0; entry < kNumCtrls; ++entry)
    EXPECT_EQ(mPlug->GetTableControl(entry) == nullptr, entry == 18) << entry;
}

TEST_F(PluginLayoutTest, ClicksOnTheSyncSwitchAndDivisionBoxReachThem)
{
  mHeadless->Click(130, 615);
  EXPECT_TRUE(mPlug->GetParam(kSync)->Bool());
  EXPECT_EQ(mGraphics->GetControl(89)->GetValue(), 1.0);

  mHeadless->QueueMenuPick({4});
  mHeadless->Click(170, 615);
  ASSERT_FALSE(mHeadless->mMenus.empty());
  EXPECT_EQ(mPlug->GetParam(kDivision)->Int(), 4);
}

TEST_F(PluginLayoutTest, ThePlayButtonFollowsTheHostTransportAtTheHostsIdleCall)
{
  Dispatch(kEffSetSampleRate, 0, 0, 44100.0f);
  Dispatch(kEffSetBlockSize, 0, 512);
  Dispatch(kEffMainsChanged, 0, 1);
  mPlug->SetParameterFromHost(kSync, 1.0);
  IControl* play = mPlug->GetTableControl(kCtrlPlay);

  gHostTime.flags |= kVstTransportPlaying;
  ProcessOnAudioThread(512);
  ASSERT_TRUE(mPlug->IsPlaying());
  // The host's idle call comes on a thread of the host's; the editor's tick shows it.
  std::thread([this] { Dispatch(kEffEditIdle); }).join();
  EXPECT_EQ(play->GetValue(), 0.0);
  mGraphics->Tick();
  EXPECT_EQ(play->GetValue(), 1.0);

  gHostTime.flags &= ~kVstTransportPlaying;
  ProcessOnAudioThread(512);
  ASSERT_FALSE(mPlug->IsPlaying());
  std::thread([this] { Dispatch(kEffEditIdle); }).join();
  mGraphics->Tick();
  EXPECT_EQ(play->GetValue(), 0.0);
}

TEST_F(PluginLayoutTest, At100PercentThePictureIsUnchangedPixelForPixel)
{
  ASSERT_EQ(mGraphics->ScalePercent(), 100);
  mGraphics->DrawAll();
  const FrameBuffer& buffer = mGraphics->GetFrameBuffer();
  ASSERT_EQ(buffer.Width(), 884);
  EXPECT_EQ(PictureFingerprint(buffer), kPictureAt100)
    << "the picture is in " << KeepPicture(buffer, "plugin-editor-100.png");
}

} // namespace
