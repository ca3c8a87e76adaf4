// Two effects of the plug-in library in one host process, each with its editor open in a
// window of the host's and playing with the transport: both editors keep refreshing, and
// either one closes while the other goes on.

#include "HostEditorFixture.h"
#include "LedRowWatch.h"
#include "support/BusyHost.h"

namespace host_editor {
namespace {

constexpr int kChanges = 3;

class TwoEditorsInHostTest : public HostEditorTest
{
protected:
  void SetUp() override
  {
    HostEditorTest::SetUp();
    if (IsSkipped())
      return;
    // The second host window lies below the first: both LED rows stay in sight.
    mSecondHostWindow = mHost->MakeWindow(kWidth, kHeight, 0, 354);
    mSecond = StartGantrix();
    ASSERT_TRUE(mSecond->IsOpen());
    for (VstHostEffect* effect : {mEffect.get(), mSecond.get()})
    {
      effect->SetParameter(kSync, 1.0f);
      effect->Transport().mPlaying = true;
    }
    mFirstAudio = std::make_unique<HostAudioThread>(*mEffect);
    mSecondAudio = std::make_unique<HostAudioThread>(*mSecond);
  }
  void TearDown() override
  {
    mFirstAudio.reset();
    mSecondAudio.reset();
    mSecond.reset();
    HostEditorTest::TearDown();
  }

  // Opens both editors; their windows, first and second.
  std::pair<Window, Window> OpenBoth()
  {
    EXPECT_EQ(mEffect->Dispatch(kEffEditOpen, 0, 0, mHost->Parent()), 1);
    EXPECT_EQ(mSecond->Dispatch(kEffEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(mSecondHostWindow))),
              1);
    const std::vector<Window> first = mHost->Children();
    const std::vector<Window> second = mHost->Children(mSecondHostWindow);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
    return {first.empty() ? 0 : first[0], second.empty() ? 0 : second[0]};
  }

  Window mSecondHostWindow = 0;
  std::unique_ptr<VstHostEffect> mSecond;
  std::unique_ptr<HostAudioThread> mFirstAudio;
  std::unique_ptr<HostAudioThread> mSecondAudio;
};

TEST_F(TwoEditorsInHostTest, BothEditorsRefreshAndEitherClosesFirst)
{
  for (const bool firstClosesFirst : {true, false})
  {
    SCOPED_TRACE(firstClosesFirst ? "the first closes first" : "the second closes first");
    const auto [first, second] = OpenBoth();
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    const std::vector<int> both = WatchLedRows(*mHost, {{mEffect.get(), first}, {mSecond.get(), second}}, kChanges);
    EXPECT_GE(both[0], kChanges);
    EXPECT_GE(both[1], kChanges);

    // One closes; the other keeps refreshing, then closes too.
    VstHostEffect* closing = firstClosesFirst ? mEffect.get() : mSecond.get();
    const WatchedEditor staying = firstClosesFirst ? WatchedEditor{mSecond.get(), second}
                                                   : WatchedEditor{mEffect.get(), first};
    closing->Dispatch(kEffEditClose);
    EXPECT_TRUE((firstClosesFirst ? mHost->Children() : mHost->Children(mSecondHostWindow)).empty());
    EXPECT_GE(WatchLedRows(*mHost, {staying}, kChanges)[0], kChanges);
    staying.mEffect->Dispatch(kEffEditClose);
    EXPECT_TRUE(mHost->Children().empty());
    EXPECT_TRUE(mHost->Children(mSecondHostWindow).empty());
  }
}

} // namespace
} // namespace host_editor
