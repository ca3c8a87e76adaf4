#pragma once
// The whole editor of the plug-in library inside a host, on a private Xvfb: an effect of
// the real library (gantrix64.so) with its editor in the host's window, and beside it a
// mirror, a plug-in object of the same build made in the test process, drawn headless and
// given the same host calls and clicks. What the host's window shows must equal the
// mirror's picture pixel for pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit_graphics_x11/XvfbServer.h"
#include "vst2/VstGantrix.h"
#include "vst2/VstTestSupport.h"
// Xlib after the kit: it defines macros such as Bool.
#include "support/HostWindow.h"

namespace host_editor {

constexpr int kWidth = Synth::kEditorWidth;
constexpr int kHeight = Synth::kEditorHeight;

// Window coordinates inside the controls that the tests click.
struct Point
{
  int x, y;
};
inline Point ModeButton(int mode) { return {494 + 32 * mode + 16, 601 + 14}; }
inline Point BankButton(int bank) { return {384 + 30 * bank + 16, 130 + 10}; }
inline Point StepSwitch(int column) { return {110 + 48 * column + 14, 196 + 7}; }
constexpr Point kAtSynthOnOff = {396 + 10, 20 + 5};
constexpr Point kAtProgramName = {128, 106};
constexpr Point kAtMidiChannelBox = {846, 616};

// The plain value of a parameter (any index of the space) inside a program chunk: after
// the chunk's 8-byte header and the state's version come the 2094 values in index order.
inline double ChunkValue(const std::vector<uint8_t>& chunk, int paramIdx)
{
  constexpr size_t kValuesStart = 8 + 4;
  double value = -1.0;
  const size_t at = kValuesStart + sizeof(double) * static_cast<size_t>(paramIdx);
  if (chunk.size() >= at + sizeof value)
    std::memcpy(&value, chunk.data() + at, sizeof value);
  return value;
}

class HostEditorTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    if (FindProgram("Xvfb") && FindProgram("xdotool"))
    {
      sServer = std::make_unique<XvfbServer>();
      if (!sServer->Start())
        sServer.reset();
    }
  }
  static void TearDownTestSuite() { sServer.reset(); }

  void SetUp() override
  {
    if (!sServer)
      GTEST_SKIP() << "Xvfb and xdotool are needed";
    mHost = std::make_unique<HostWindow>();
    ASSERT_TRUE(mHost->Ok());
    mEffect = StartGantrix();
    ASSERT_TRUE(mEffect->IsOpen());

    // Made as the library's entry makes its objects.
    IPlugVST* mirror = MakeVstGantrix(&VstHostEffect::HostCallback, "HostEditorTest");
    ASSERT_NE(mirror, nullptr);
    mMirrorPlug = static_cast<Gantrix*>(mirror->Plug());
    mMirror = std::make_unique<VstHostEffect>(mirror->GetAEffect());
    mMirror->Start(44100.0, 512);
    mMirrorGraphics = mMirrorPlug->GetGUI();
    mMirrorHeadless = IGraphicsHeadless::Install(mMirrorGraphics);
  }

  void TearDown() override
  {
    mEffect.reset(); // closes an editor left open with the effect
    mMirror.reset();
    mHost.reset();
  }

  // Opens the editor in the host's window (and the mirror's): its window, or 0.
  Window OpenEditor()
  {
    EXPECT_EQ(mEffect->Dispatch(kEffEditOpen, 0, 0, mHost->Parent()), 1);
    EXPECT_NE(mMirrorGraphics->OpenWindow(nullptr), nullptr);
    const std::vector<Window> children = mHost->Children();
    EXPECT_EQ(children.size(), 1u);
    return children.size() == 1 ? children[0] : 0;
  }
  // Closes both; the host's window is left empty.
  void ShutEditor()
  {
    mEffect->Dispatch(kEffEditClose);
    mMirrorGraphics->CloseWindow();
    EXPECT_TRUE(mHost->Children().empty());
  }

  // The same host call on the library's effect and on the mirror.
  void BothHosts(const std::function<void(VstHostEffect&)>& call)
  {
    call(*mEffect);
    call(*mMirror);
  }

  // A click of the left button, as a user's (XTest events), and the same on the mirror.
  void Click(Window editor, Point at)
  {
    ASSERT_TRUE(
      Xdotool({"mousemove", "--window", Hex(editor), std::to_string(at.x), std::to_string(at.y), "click", "1"}));
    mMirrorHeadless->Click(at.x, at.y);
  }

  // The mirror's picture in full, after it applied what its host and clicks left for its
  // next tick. Its editor is open.
  std::vector<uint32_t> MirrorPicture()
  {
    mMirrorGraphics->Tick();
    mMirrorGraphics->DrawAll();
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        pixels[static_cast<size_t>(y) * kWidth + x] = mMirrorGraphics->GetFrameBuffer().Pixel(x, y);
    return pixels;
  }

  // Pixels that differ, and where the first lies, for the failure message.
  static std::string Differences(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& expected)
  {
    if (shown.size() != expected.size())
      return "a picture of " + std::to_string(shown.size()) + " pixels instead of " + std::to_string(expected.size());
    int count = 0;
    size_t first = 0;
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i] != expected[i] && count++ == 0)
        first = i;
    if (count == 0)
      return "";
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % kWidth) + ", " +
           std::to_string(first / kWidth) + ")";
  }

  // Waits until the editor's window shows the picture; "" when it does, else what differs.
  std::string WaitForPicture(Window editor, const std::vector<uint32_t>& expected)
  {
    std::string difference;
    WaitUntil([&] {
      difference = Differences(mHost->Pixels(editor), expected);
      return difference.empty();
    });
    return difference;
  }
  std::string WaitForMirror(Window editor) { return WaitForPicture(editor, MirrorPicture()); }

  // The edits the library's host heard, as "b:0 a:0 e:0 " for begin, automate and end.
  std::string HostHeard() const
  {
    std::string heard;
    for (const VstHostEffect::Edit& edit : mEffect->Edits())
      heard += std::string(1, edit.mKind) + ":" + std::to_string(edit.mIndex) + " ";
    return heard;
  }

  double Normalized(int paramIdx, double value) { return mMirrorPlug->GetParam(paramIdx)->GetNormalized(value); }

  static std::unique_ptr<XvfbServer> sServer;
  std::unique_ptr<HostWindow> mHost;
  std::unique_ptr<VstHostEffect> mEffect; // the library's
  std::unique_ptr<VstHostEffect> mMirror; // owns mMirrorPlug
  Gantrix* mMirrorPlug = nullptr;
  IGraphics* mMirrorGraphics = nullptr;
  IGraphicsHeadless* mMirrorHeadless = nullptr;
};

inline std::unique_ptr<XvfbServer> HostEditorTest::sServer;

} // namespace host_editor
