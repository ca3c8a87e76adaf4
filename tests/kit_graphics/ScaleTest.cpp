// The editor at a scale: which scale the choices and the screen give, the renditions that
// draw each scale (made for it, filtered down from a larger one, or made larger when there
// is nothing larger), fills and text at the scaled size, and an open window that follows a
// change of scale.

#include <string>
#include <thread>
#include <utility>

#include "GraphicsFixture.h"
#include "kit/graphics/EditorScale.h"
#include "kit/graphics/controls/IBitmapControl.h"
#include "kit/graphics/controls/IKnobControl.h"
#include "kit/graphics/controls/ITextControl.h"
#include "kit/graphics/drawing/TextRenderer.h"

namespace {

// A knob picture (65 frames of 32 x 32) with renditions for 200% and 300%: each frame one
// solid grey, a level that names the frame and the scale it was made for.
constexpr int kScaledKnob = 1011;

uint32_t Grey(int level)
{
  const uint32_t l = static_cast<uint32_t>(level);
  return 0xFF000000u | (l << 16) | (l << 8) | l;
}

// Frame f (1-based) of the knob made for 100%, 200% or 300%.
uint32_t ScaledKnobPixel(int frame, int percent)
{
  return Grey(3 * (frame - 1) + percent / 100 - 1);
}

void RegisterScaledKnob()
{
  for (const int percent : {100, 200, 300})
  {
    const int k = percent / 100;
    const int size = 32 * k;
    std::vector<uint32_t> argb(static_cast<size_t>(size) * size * 65);
    for (size_t i = 0; i < argb.size(); ++i)
      argb[i] = ScaledKnobPixel(static_cast<int>(i / (static_cast<size_t>(size) * size)) + 1, percent);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(argb.data(), size, size * 65, &png));
    ASSERT_NE(ImageCache::AddPng(kScaledKnob, png.data(), png.size(), percent), nullptr);
  }
}

class ScaleTest : public GraphicsTest
{
protected:
  static void SetUpTestSuite()
  {
    GraphicsTest::SetUpTestSuite();
    RegisterScaledKnob();
  }

  // The user picks a scale; the next tick applies it.
  void Pick(int percent)
  {
    mGraphics->SetUserScale(percent);
    mGraphics->Tick();
  }
};

TEST_F(ScaleTest, TheUserThenTheHostThenTheDesktopChooseAndASmallScreenLimits)
{
  mHeadless->mDesktop.mScalePercent = 200;
  ASSERT_NE(mGraphics->OpenWindow(nullptr), nullptr);
  EXPECT_EQ(mGraphics->ScalePercent(), 200);
  EXPECT_EQ(mGraphics->WindowWidth(), 1768);
  EXPECT_EQ(mGraphics->WindowHeight(), 1340);
  mGraphics->DrawAll();
  EXPECT_EQ(mGraphics->GetFrameBuffer().Width(), 1768);

  mGraphics->SetHostScale(1.5);
  mGraphics->Tick();
  EXPECT_EQ(mGraphics->ScalePercent(), 150);
  Pick(250);
  EXPECT_EQ(mGraphics->ScalePercent(), 250);
  // A host that says 175 where it means 175%.
  Pick(EditorScale::kNone);
  mGraphics->SetHostScale(175.0);
  mGraphics->Tick();
  EXPECT_EQ(mGraphics->ScalePercent(), 175);
  mGraphics->SetHostScale(0.0);
  mGraphics->Tick();
  EXPECT_EQ(mGraphics->ScalePercent(), 200);
  // Nonsense from anywhere is no choice.
  Pick(130);
  EXPECT_EQ(mGraphics->UserScale(), EditorScale::kNone);
  EXPECT_EQ(mGraphics->ScalePercent(), 200);

  // On a screen of 1920 x 1080 the largest step that fits is 150%; asking again changes
  // nothing.
  mGraphics->CloseWindow();
  mHeadless->mDesktop.mWorkArea = IRECT(0, 0, 1920, 1080);
  Pick(300);
  ASSERT_NE(mGraphics->OpenWindow(nullptr), nullptr);
  EXPECT_EQ(mGraphics->ScalePercent(), 150);
  mHeadless->mResizes.clear();
  for (int i = 0; i < 3; ++i)
    mGraphics->Tick();
  EXPECT_TRUE(mHeadless->mResizes.empty());
}

TEST_F(ScaleTest, AnOpenWindowFollowsAChangeAndAsksTheHostToFollow)
{
  std::vector<std::pair<int, int>> asked;
  mGraphics->SetHostResizeRequest([&](int w, int h) { asked.emplace_back(w, h); });
  ASSERT_NE(mGraphics->OpenWindow(nullptr), nullptr);
  EXPECT_EQ(mGraphics->ScalePercent(), 100);
  mGraphics->DrawAll();
  EXPECT_TRUE(asked.empty());

  // Set from another thread (the host's), applied by the GUI thread's next tick.
  std::thread([this] { mGraphics->SetUserScale(150); }).join();
  EXPECT_EQ(mGraphics->ScalePercent(), 100);
  mGraphics->Tick();
  EXPECT_EQ(mGraphics->ScalePercent(), 150);
  const std::vector<std::pair<int, int>> size150 = {{1326, 1005}};
  EXPECT_EQ(mHeadless->mResizes, size150);
  EXPECT_EQ(asked, size150);
  EXPECT_EQ(mGraphics->GetFrameBuffer().Width(), 1326);
  EXPECT_EQ(mGraphics->GetFrameBuffer().Height(), 1005);
  // The whole window was shown again, in pixels.
  EXPECT_EQ(mHeadless->mPresented.back(), IRECT(0, 0, 1326, 1005));

  // The same choice again changes nothing.
  Pick(150);
  EXPECT_EQ(asked.size(), 1u);
  int w = 0, h = 0;
  mGraphics->WindowSizeForHost(&w, &h);
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(1326, 1005));

  // Closed, the window would open at the choice of this moment.
  mGraphics->CloseWindow();
  mGraphics->SetUserScale(300);
  mGraphics->WindowSizeForHost(&w, &h);
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(2652, 2010));
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(ScaleTest, EachScaleDrawsTheRenditionMadeForItOrALargerOneFilteredDown)
{
  const IBitmap knob = mGraphics->LoadIBitmap(kScaledKnob, "knob.png", 65);
  auto* control = new IBitmapControl(&mPlug, 100, 100, 0, knob);
  mGraphics->AttachControl(control);
  control->SetValueFromPlug(0.5); // frame 33
  struct Case
  {
    int percent;
    int madeFor;  // the rendition's source
    int size;     // of a frame in pixels
  };
  for (const Case& c : {Case{100, 100, 32}, Case{125, 200, 40}, Case{150, 200, 48}, Case{200, 200, 64},
                         Case{225, 300, 72}, Case{275, 300, 88}, Case{300, 300, 96}})
  {
    SCOPED_TRACE(std::to_string(c.percent) + "%");
    Pick(c.percent);
    mHeadless->mDrawLog.clear();
    mGraphics->DrawAll();
    ASSERT_EQ(mHeadless->mDrawLog.size(), 1u);
    const IDrawRecord& record = mHeadless->mDrawLog[0];
    EXPECT_EQ(record.mFrame, 33);
    EXPECT_EQ(record.mImagePercent, c.percent);
    EXPECT_EQ(record.mRect, IRECT(100, 100, 132, 132));
    const int at = EditorScale::ToPixels(100, c.percent);
    EXPECT_EQ(record.mPixelRect, IRECT(at, at, at + c.size, at + c.size));
    // Every pixel of the frame is the frame's grey of the rendition it came from: a frame
    // filtered down keeps apart from its neighbours (which are one grey darker or lighter).
    for (int y = at; y < at + c.size; ++y)
      for (int x = at; x < at + c.size; ++x)
        ASSERT_EQ(mGraphics->GetPixel(x, y), ScaledKnobPixel(33, c.madeFor)) << x << ", " << y;
    EXPECT_NE(mGraphics->GetPixel(at - 1, at), ScaledKnobPixel(33, c.madeFor));
    EXPECT_NE(mGraphics->GetPixel(at + c.size, at), ScaledKnobPixel(33, c.madeFor));
  }
}

TEST_F(ScaleTest, APictureWithNothingLargerIsMadeLarger)
{
  mGraphics->AttachBackground(kTestBackground, "back.png");
  Pick(200);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{100, 200}, std::pair{883, 669}})
  {
    EXPECT_EQ(mGraphics->GetPixel(2 * x, 2 * y), BackgroundPixel(x, y));
    EXPECT_EQ(mGraphics->GetPixel(2 * x + 1, 2 * y + 1), BackgroundPixel(x, y));
  }
}

TEST_F(ScaleTest, FillsCoverTheirScaledPixelsAndTextIsSetAtTheScaledSize)
{
  const IText style(14, &COLOR_WHITE, "Arial", IText::kStyleNormal, IText::kAlignNear);
  auto* label = new ITextControl(&mPlug, IRECT(300, 100, 400, 120), style, "Tempo");
  mGraphics->AttachControl(label);
  Pick(200);
  mGraphics->DrawAll();

  // The text as the renderer sets it at 28 pixels in the scaled box, nothing else.
  FrameBuffer expected;
  expected.Resize(1768, 1340);
  IText large = style;
  large.mSize = 28;
  TextRenderer::Draw(expected, large, "Tempo", IRECT(600, 200, 800, 240));
  const FrameBuffer& drawn = mGraphics->GetFrameBuffer();
  int lit = 0;
  for (int y = 180; y < 260; ++y)
    for (int x = 580; x < 820; ++x)
    {
      ASSERT_EQ(drawn.Pixel(x, y), expected.Pixel(x, y)) << x << ", " << y;
      lit += drawn.Pixel(x, y) != 0xFF000000u ? 1 : 0;
    }
  EXPECT_GT(lit, 100);

  // A fill of (10, 10, 20, 20) at 150% covers the pixels (15, 15, 30, 30) exactly.
  Pick(150);
  mGraphics->DrawAll();
  IGraphics& graphics = *mGraphics;
  struct Fill : IControl
  {
    using IControl::IControl;
    bool Draw(IGraphics* g) override { return g->FillIRect(COLOR_RED, mRECT); }
  };
  graphics.AttachControl(new Fill(&mPlug, IRECT(10, 10, 20, 20)));
  graphics.DrawAll();
  for (int y = 13; y < 32; ++y)
    for (int x = 13; x < 32; ++x)
    {
      const bool inside = x >= 15 && x < 30 && y >= 15 && y < 30;
      ASSERT_EQ(graphics.GetPixel(x, y) == 0xFFFF0000u, inside) << x << ", " << y;
    }
}

TEST_F(ScaleTest, TheMouseSpeaksLayoutUnitsAtEveryScale)
{
  auto* knob = new IKnobControl(&mPlug, IRECT(100, 100, 132, 132), 0);
  mGraphics->AttachControl(knob);
  ASSERT_NE(mGraphics->OpenWindow(nullptr), nullptr);
  for (const int percent : {100, 125, 150, 175, 200, 300})
  {
    SCOPED_TRACE(std::to_string(percent) + "%");
    Pick(percent);
    const auto px = [percent](int layout) { return EditorScale::ToPixels(layout, percent); };
    knob->SetValueFromPlug(0.5);
    mPlug.mFromGUI.clear();
    // 16 layout units up in eight moves: a quarter of the knob's height at gearing 4.
    mHeadless->Drag(px(116), px(116), px(116), px(100), 8);
    ASSERT_FALSE(mPlug.mFromGUI.empty());
    EXPECT_DOUBLE_EQ(mPlug.mFromGUI.back().mValue, 0.625);
    // The control's last pixel row and column take the press; the ones beyond it do not.
    mPlug.mHostLog.clear();
    mHeadless->Click(px(132) - 1, px(132) - 1);
    mHeadless->Click(px(132), px(116));
    mHeadless->Click(px(116), px(100) - 1);
    EXPECT_EQ(mPlug.mHostLog, "b0 e0 ");
  }
}

} // namespace
