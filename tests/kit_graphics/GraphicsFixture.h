#pragma once
// A small plug-in with four parameters, a graphics object on the headless window system
// and generated test pictures, for the kit's graphics tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/graphics/IGraphics.h"
#include "kit/graphics/IPopupMenu.h"
#include "kit/graphics/controls/IControl.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit/graphics/drawing/IImage.h"
#include "kit/graphics/drawing/ImageCache.h"
#include "kit/plug/IPlugBase.h"

// Ids of the generated pictures (outside the editor's 1..21).
enum ETestImage
{
  kTestBackground = 1001, // 884 x 670, opaque, a colour that depends on x and y
  kTestKnob = 1002,       // 65 frames of 32 x 32, frame k filled with grey level 3k, opaque
  kTestSwitch3 = 1003,    // 3 frames of 10 x 30: red, green, blue
  kTestLed = 1004,        // 8 x 8: a red 4 x 4 centre, transparent around it
  kTestSwitch2 = 1005,    // 2 frames of 20 x 10: black, white
};

constexpr int kTestWidth = 884;
constexpr int kTestHeight = 670;

// Opaque 0xFFRRGGBB of the test background at (x, y).
inline uint32_t BackgroundPixel(int x, int y)
{
  return 0xFF000000u | (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) | 0x40u;
}

// The colour of a frame (1-based) of the knob test picture.
inline uint32_t KnobFramePixel(int frame)
{
  const uint32_t level = static_cast<uint32_t>(3 * (frame - 1));
  return 0xFF000000u | (level << 16) | (level << 8) | level;
}

inline void RegisterTestImage(int id, int w, int h, uint32_t (*pixel)(int x, int y))
{
  std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      argb[static_cast<size_t>(y) * w + x] = pixel(x, y);
  std::vector<uint8_t> png;
  ASSERT_TRUE(EncodePng(argb.data(), w, h, &png));
  ASSERT_NE(ImageCache::AddPng(id, png.data(), png.size()), nullptr);
}

inline void RegisterTestImages()
{
  RegisterTestImage(kTestBackground, kTestWidth, kTestHeight, BackgroundPixel);
  RegisterTestImage(kTestKnob, 32, 32 * 65, [](int, int y) {
    const uint32_t level = static_cast<uint32_t>(3 * (y / 32));
    return 0xFF000000u | (level << 16) | (level << 8) | level;
  });
  RegisterTestImage(kTestSwitch3, 10, 90, [](int, int y) {
    const uint32_t colors[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    return colors[y / 30];
  });
  RegisterTestImage(kTestLed, 8, 8, [](int x, int y) {
    return (x >= 2 && x < 6 && y >= 2 && y < 6) ? 0xFFFF0000u : 0x00000000u;
  });
  RegisterTestImage(kTestSwitch2, 20, 20, [](int, int y) { return y < 10 ? 0xFF000000u : 0xFFFFFFFFu; });
}

// Parameters: 0 a double 0..1 (default 0.25), 1 an int 0..127 (default 100),
// 2 an enum of three texts, 3 a bool.
class TestPlug : public IPlugBase
{
public:
  static IPlugDescription Description()
  {
    IPlugDescription description;
    description.mNumParams = 4;
    description.mChannelIOs = "0-2";
    description.mEffectName = "Kit Test";
    return description;
  }

  TestPlug() : IPlugBase(Description())
  {
    GetParam(0)->InitDouble("Amount", 0.25, 0.0, 1.0, 0.01);
    GetParam(1)->InitInt("Velocity", 100, 0, 127);
    GetParam(2)->InitEnum("Shape", 0, 3);
    GetParam(2)->SetDisplayText(0, "Sine");
    GetParam(2)->SetDisplayText(1, "Square");
    GetParam(2)->SetDisplayText(2, "Saw");
    GetParam(3)->InitBool("Loop", false);
  }

  bool SendMidiMsg(IMidiMsg*) override { return true; }

  void SetParameterFromGUI(int paramIdx, double normalizedValue) override
  {
    mFromGUI.push_back({paramIdx, normalizedValue});
    mHostLog += "g" + std::to_string(paramIdx) + " ";
    IPlugBase::SetParameterFromGUI(paramIdx, normalizedValue);
  }
  void BeginInformHostOfParamChange(int paramIdx) override { mHostLog += "b" + std::to_string(paramIdx) + " "; }
  void EndInformHostOfParamChange(int paramIdx) override { mHostLog += "e" + std::to_string(paramIdx) + " "; }
  void OnGUITick() override { ++mGuiTicks; }

  struct Change
  {
    int mParamIdx;
    double mValue;
  };
  std::vector<Change> mFromGUI;
  // Begin edit, changes from the GUI and end edit in order: "b0 g0 e0 " for one gesture.
  std::string mHostLog;
  int mGuiTicks = 0;
};

class GraphicsTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { RegisterTestImages(); }

  void SetUp() override
  {
    mGraphics = new IGraphics(&mPlug, kTestWidth, kTestHeight, 0);
    mHeadless = IGraphicsHeadless::Install(mGraphics);
    mPlug.AttachGraphics(mGraphics);
  }

  TestPlug mPlug;
  IGraphics* mGraphics = nullptr; // owned by the plug-in once attached
  IGraphicsHeadless* mHeadless = nullptr;
};
