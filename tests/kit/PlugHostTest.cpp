// What the kit base tells the form that owns it (IPlugHost), and that an object without a
// form works the same and tells nobody: the contract every form's adapter builds on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/graphics/IGraphics.h"
#include "kit/plug/IMidiOutputListener.h"
#include "support/RecordingHost.h"

namespace {

class SmallPlug : public IPlugBase
{
public:
  static IPlugDescription Description()
  {
    IPlugDescription description;
    description.mNumParams = 2;
    description.mChannelIOs = "0-2";
    return description;
  }

  explicit SmallPlug(const IPlugInstanceInfo& info) : IPlugBase(Description(), info)
  {
    GetParam(0)->InitDouble("Amount", 0.0, 0.0, 1.0, 0.01);
    GetParam(1)->InitBool("Loop", false);
    // A plug-in makes its editor while it is constructed.
    AttachGraphics(new IGraphics(this, 100, 50, 0));
  }
};

struct Listener : IMidiOutputListener
{
  void OnMidiOutput(const IMidiMsg& msg) override { mHeard.push_back(msg.mData1); }
  std::vector<int> mHeard;
};

// Everything a plug-in tells its form, once each: gestures and values on the indices
// -1, 0, 1 and 2 (only 0 and 1 are host-visible), a program and a state change, a note.
void TellEverything(IPlugBase& plug)
{
  for (int paramIdx = -1; paramIdx <= 2; ++paramIdx)
  {
    plug.BeginInformHostOfParamChange(paramIdx);
    plug.InformHostOfParamChange(paramIdx, 0.5);
    plug.EndInformHostOfParamChange(paramIdx);
  }
  plug.InformHostOfProgramChange();
  plug.InformHostOfStateChange();
  IMidiMsg note(3, 0x90, 60, 100);
  plug.SendMidiMsg(&note);
}

} // namespace

TEST(PlugHost, TheFormHearsOfTheObjectFirstThenOfItsEditorAndOfHostVisibleParametersOnly)
{
  RecordingHost host;
  SmallPlug plug(host.Info());
  EXPECT_EQ(host.mPlug, &plug);
  EXPECT_EQ(plug.GetHost(), &host);

  Listener listener;
  plug.SetMidiOutputListener(&listener);
  TellEverything(plug);
  const std::vector<std::string> expected = {"attach", "editor 100x50", "begin 0", "value 0 0.5", "end 0", "begin 1",
                                             "value 1 0.5", "end 1", "program", "state", "midi 90 3c 64"};
  EXPECT_EQ(host.Calls(), expected);
  EXPECT_EQ(listener.mHeard, std::vector<int>{60});
}

TEST(PlugHost, TheFormsPropertiesAndTimeReachThePlugIn)
{
  RecordingHost host;
  for (const bool clock : {false, true})
  {
    SmallPlug plug(host.Info(clock, !clock));
    EXPECT_EQ(plug.HasHostClock(), clock);
    EXPECT_EQ(plug.IdleFromAudio(), !clock);
  }

  SmallPlug plug(host.Info(true));
  ITimeInfo time;
  host.mTime.mTempo = 97.0;
  host.mGiveTime = true;
  host.mTimeAvailable = false;
  plug.GetTime(&time);
  EXPECT_EQ(time.mTempo, 97.0);
  EXPECT_FALSE(plug.HostTimeAvailable());
}

TEST(PlugHost, AnObjectWithoutAFormWorksAndTellsNobody)
{
  SmallPlug plug{IPlugInstanceInfo()};
  EXPECT_EQ(plug.GetHost(), nullptr);
  EXPECT_FALSE(plug.HasHostClock());
  EXPECT_FALSE(plug.IdleFromAudio());
  ASSERT_NE(plug.GetGUI(), nullptr);

  Listener listener;
  plug.SetMidiOutputListener(&listener);
  TellEverything(plug);
  // The note is heard but goes nowhere.
  EXPECT_EQ(listener.mHeard, std::vector<int>{60});
  IMidiMsg note(0, 0x90, 61, 100);
  EXPECT_FALSE(plug.SendMidiMsg(&note));

  // There is no transport: the record stays as it was, and asking is never refused.
  ITimeInfo time;
  time.mTempo = 133.0;
  plug.GetTime(&time);
  EXPECT_EQ(time.mTempo, 133.0);
  EXPECT_TRUE(plug.HostTimeAvailable());

  // It runs its blocks as any object does.
  plug.ResetUnderLock();
  std::vector<double> left(64, 1.0), right(64, 1.0);
  double* outputs[] = {left.data(), right.data()};
  plug.LockMutexAndProcessDoubleReplacing(nullptr, outputs, 64);
  EXPECT_EQ(left, std::vector<double>(64, 0.0));
}
